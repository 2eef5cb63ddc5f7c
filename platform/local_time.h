// Wall-clock readings of UTC instants: in the operating system's own time
// zone (the one the C library or the system reads: TZ, else the system's
// default; a process that changes TZ must call tzset() before the next
// reading), and the search for the instant a zone's midnight fell on,
// over any zone's readings.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace corvane {

// A wall-clock reading at one instant in some zone, to the second, with the
// offset in force there then. The year is wide: browser time stamps reach
// far beyond what std::chrono::year holds.
struct ClockReading {
    std::int64_t year = 1970;
    std::uint32_t month = 1;              // 1..12
    std::uint32_t day = 1;                // 1..31
    std::uint32_t hour = 0;               // 0..23
    std::uint32_t minute = 0;             // 0..59
    std::uint32_t second = 0;             // 0..59 (60 only under a zone with leap seconds)
    std::int32_t utc_offset_seconds = 0;  // the zone's time minus UTC in force at that instant
    bool daylight_saving = false;

    friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

// `t` read in the system's zone, with the offset in force at `t` itself
// (not now). None when the zone information cannot cover that instant (a
// year beyond what the C library represents).
std::optional<ClockReading> system_zone_reading(std::chrono::sys_seconds t);

// A zone's reading at whole second `s` since 1970-01-01 UTC, or none where
// the zone cannot cover it.
using ReadingAt = std::function<std::optional<ClockReading>(std::int64_t s)>;

// How many instants show 00:00:00 on one date in a zone.
enum class MidnightKind : std::uint8_t {
    Single,  // exactly one: `instant` holds it
    None,    // the clocks skipped midnight, or the date cannot be converted
    Twice,   // the clocks were set back across midnight, so it occurred twice
};

struct Midnight {
    MidnightKind kind = MidnightKind::None;
    std::chrono::sys_seconds instant{};  // meaningful only for Single
};

// The UTC instant of 00:00:00 on `date` in the zone `reading_at` reads,
// telling a skipped or repeated midnight apart from a single one. An
// invalid date gives None. An offset that is in force for less than half an
// hour within a day of that midnight may go unnoticed.
Midnight midnight_to_utc(std::chrono::year_month_day date, const ReadingAt& reading_at);

// The same in the system's zone.
Midnight system_zone_midnight(std::chrono::year_month_day date);

}  // namespace corvane
