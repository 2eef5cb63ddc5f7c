// Sets the process's time zone for one scope and restores it afterwards.
#pragma once

#include <optional>

#include "support/scoped_env.h"

namespace corvane {

// TZ set to `zone` (and the C runtime told: tzset, on Windows _tzset) while
// it lives. On POSIX this moves the zone the program reads local times in.
// On Windows it does not: the program reads the system's zone
// (GetDynamicTimeZoneInformation), which no variable of the process changes,
// so a test whose meaning needs another zone skips there by name (see
// scoped_tz_moves_local_zone).
class ScopedTz {
  public:
    explicit ScopedTz(const char* zone);
    ~ScopedTz();
    ScopedTz(const ScopedTz&) = delete;
    ScopedTz& operator=(const ScopedTz&) = delete;

  private:
    std::optional<test::ScopedEnv> tz_;
};

// True where ScopedTz changes the zone the program's local times are read in.
bool scoped_tz_moves_local_zone();

}  // namespace corvane
