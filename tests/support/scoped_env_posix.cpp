/*
 * POSIX forms of the environment primitives, the temporary folder moved through TMPDIR alone, and
 * the time-zone scope, which calls tzset after every change of TZ so the C library rereads it.
 */
#include <cstdlib>
#include <ctime>

#include "support/scoped_env.h"
#include "support/scoped_tz.h"

namespace corvane::test {

std::optional<std::string> get_env(const std::string& name) {
    if (const char* value = std::getenv(name.c_str())) return std::string(value);
    return std::nullopt;
}

void set_env(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

ScopedTempFolder::ScopedTempFolder(const std::filesystem::path& folder)
    : first_("TMPDIR", folder.string()) {}

}  // namespace corvane::test

namespace corvane {

ScopedTz::ScopedTz(const char* zone) {
    // tzset must follow the change, or local-time calls keep the zone read earlier.
    tz_.emplace("TZ", zone);
    ::tzset();
}

ScopedTz::~ScopedTz() {
    // The old TZ is put back before tzset, so the runtime rereads the restored value.
    tz_.reset();
    ::tzset();
}

bool scoped_tz_moves_local_zone() { return true; }

}  // namespace corvane
