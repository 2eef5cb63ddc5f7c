// The texts the tables show for a date-time.
#pragma once

#include <cstdint>
#include <string>

#include "extract/datetime.h"
#include "platform/local_time.h"

namespace corvane {

// A civil date-time to the second, for any year a 64-bit day count holds.
struct CivilTime {
    std::int64_t year = 1970;
    std::uint32_t month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The proleptic Gregorian date-time of `t` in UTC, the fraction dropped.
// Works past year 9999 (no std::chrono calendar types involved).
CivilTime utc_civil_time(const UtcDateTime& t);

// "%Y-%m-%d %H:%M:%S": the year zero-padded to at least four digits (a
// five- or six-digit year is written whole), the rest two digits each.
std::string format_civil_time(const CivilTime& t);
std::string format_civil_time(const LocalDateTime& t);

// `t` in the display zone (display_zone.h: the operating system's local
// zone until the user picks another) with the offset in force at that
// instant, as above. When the zone information cannot cover the instant,
// the UTC reading in the same pattern: a text is always shown.
std::string local_time_text(const UtcDateTime& t);

}  // namespace corvane
