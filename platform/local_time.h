// Conversions between UTC and the operating system's local time zone,
// including its daylight-saving and other offset changes. The zone is the
// one the C library reads (TZ, else the system's default); a process that
// changes TZ must call tzset() before the next conversion.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace corvane {

// A wall-clock reading in the local zone at one instant, to the second. The
// year is wide: browser time stamps reach far beyond what std::chrono::year
// holds.
struct LocalDateTime {
    std::int64_t year = 1970;
    std::uint32_t month = 1;              // 1..12
    std::uint32_t day = 1;                // 1..31
    std::uint32_t hour = 0;               // 0..23
    std::uint32_t minute = 0;             // 0..59
    std::uint32_t second = 0;             // 0..59 (60 only under a zone with leap seconds)
    std::int32_t utc_offset_seconds = 0;  // local minus UTC in force at that instant
    bool daylight_saving = false;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// `t` as local time, with the offset in force at `t` itself (not now).
// None when the zone information cannot cover that instant (a year beyond
// what the C library represents).
std::optional<LocalDateTime> to_local_time(std::chrono::sys_seconds t);

// How many instants show 00:00:00 local time on one date.
enum class LocalMidnightKind : std::uint8_t {
    Single,  // exactly one: `instant` holds it
    None,    // the clocks skipped midnight, or the date cannot be converted
    Twice,   // the clocks were set back across midnight, so it occurred twice
};

struct LocalMidnight {
    LocalMidnightKind kind = LocalMidnightKind::None;
    std::chrono::sys_seconds instant{};  // meaningful only for Single
};

// Converts 00:00:00 local time on `date` back to UTC under the local zone's
// rules for that date, telling a skipped or repeated midnight apart from a
// single one. An invalid date gives None. An offset that is in force for
// less than half an hour within a day of that midnight may go unnoticed.
LocalMidnight local_midnight_to_utc(std::chrono::year_month_day date);

}  // namespace corvane
