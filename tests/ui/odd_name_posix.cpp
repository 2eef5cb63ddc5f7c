/*
 * Creates the odd-named folder with create_directories; any error, or a folder already there,
 * yields none.
 */
#include "odd_name.h"

namespace corvane::test {

std::optional<std::filesystem::path> make_folder_with_invalid_name(
    const std::filesystem::path& parent) {
    const std::filesystem::path odd = parent / "bad\xFFname";
    std::error_code ec;
    if (!std::filesystem::create_directories(odd, ec)) return std::nullopt;
    return odd;
}

}  // namespace corvane::test
