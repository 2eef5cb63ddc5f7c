/*
 * Passes the wide path to CreateDirectoryW so the lone surrogate reaches the file system; any
 * failure yields none.
 */
#include <windows.h>

#include "odd_name.h"

namespace corvane::test {

std::optional<std::filesystem::path> make_folder_with_invalid_name(
    const std::filesystem::path& parent) {
    const std::filesystem::path odd = parent / std::wstring(L"bad\xD800name");
    if (!CreateDirectoryW(odd.c_str(), nullptr)) return std::nullopt;
    return odd;
}

}  // namespace corvane::test
