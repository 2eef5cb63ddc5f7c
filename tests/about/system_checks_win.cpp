#include <windows.h>

#include "platform/child_process.h"
#include "system_checks.h"

namespace corvane::test {

// Windows 10 ships curl.exe in System32; Wine ships none. Looked for the way
// the services look for it, once.
std::optional<std::string> server_tests_unavailable() {
    static const std::optional<std::string> why = []() -> std::optional<std::string> {
        if (!run_program("curl", {"--version"}))
            return "Wine has no curl.exe (Windows 10 ships one in System32), so the real curl "
                   "cannot run";
        return "the local HTTPS server of these tests (python3 with an openssl certificate) is "
               "started on POSIX only";
    }();
    return why;
}

// Wine's ntdll exports its version; Windows' does not.
bool under_wine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace corvane::test
