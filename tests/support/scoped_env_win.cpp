#include <windows.h>

#include <cstdlib>
#include <ctime>

#include "platform/env.h"
#include "platform/files.h"
#include "platform/wide_text_win.h"
#include "support/scoped_env.h"
#include "support/scoped_tz.h"

namespace corvane::test {

// The variable as the program itself reads it: on Windows env_var is the
// process's own variable, with no fallback.
std::optional<std::string> get_env(const std::string& name) { return env_var(name); }

void set_env(const std::string& name, const std::optional<std::string>& value) {
    const std::wstring key = to_wide(name);
    // The C runtime cannot hold an empty value (an empty one unsets), so its
    // copy goes first and the process's own, which can, is set last.
    const std::wstring wide = value ? to_wide(*value) : std::wstring();
    _wputenv_s(key.c_str(), wide.c_str());
    SetEnvironmentVariableW(key.c_str(), value ? wide.c_str() : nullptr);
}

ScopedTempFolder::ScopedTempFolder(const std::filesystem::path& folder)
    : first_("TMP", path_bytes(folder)) {
    second_.emplace("TEMP", path_bytes(folder));
}

}  // namespace corvane::test

namespace corvane {

ScopedTz::ScopedTz(const char* zone) {
    tz_.emplace("TZ", zone);
    _tzset();
}

ScopedTz::~ScopedTz() {
    tz_.reset();
    _tzset();
}

bool scoped_tz_moves_local_zone() { return false; }

}  // namespace corvane
