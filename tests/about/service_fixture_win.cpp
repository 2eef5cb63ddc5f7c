#include "platform/child_process.h"
#include "service_fixture.h"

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

}  // namespace corvane::test
