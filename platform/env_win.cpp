#include <windows.h>

#include "platform/env.h"
#include "platform/wide_text_win.h"

namespace corvane {

// Windows has the variables themselves, so nothing falls back. The value is
// read wide and given as UTF-8, whatever the ANSI code page.
std::optional<std::string> env_var(std::string_view name) {
    const std::wstring key = to_wide(name);
    std::wstring value(256, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const DWORD n =
            GetEnvironmentVariableW(key.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (n == 0) {
            // Zero is both "unset" and "set to the empty text".
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        if (n < value.size()) {
            value.resize(n);
            return to_utf8(value);
        }
        value.resize(n);  // n counts the terminator when the buffer was short
    }
}

}  // namespace corvane
