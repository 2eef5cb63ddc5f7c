#include <windows.h>

#include "platform/short_path.h"
#include "platform/wide_text_win.h"

namespace corvane {

// A short form is only of use when every character of it is printable
// ASCII, which every console code page reads the same way; a volume with
// short names turned off gives the long name back, which may not be.
std::optional<std::string> short_path_name(const std::filesystem::path& path) {
    DWORD n = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (n == 0) return std::nullopt;
    std::wstring buffer(n, L'\0');
    n = GetShortPathNameW(path.c_str(), buffer.data(), n);
    if (n == 0 || n >= buffer.size()) return std::nullopt;
    buffer.resize(n);
    for (wchar_t c : buffer)
        if (c < 0x20 || c > 0x7e) return std::nullopt;
    return to_utf8(buffer);
}

}  // namespace corvane
