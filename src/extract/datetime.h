// A UTC date-time as the viewer holds it: a proleptic Gregorian date, the
// second of the day (0..86399) and the nanosecond in that second
// (0..999999999). Its range (years far beyond any clock) is wider than a
// 64-bit nanosecond count can hold, so the date is kept as a day count.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

namespace corvane {

struct UtcDateTime {
    std::chrono::sys_days date{};
    std::uint32_t second_of_day = 0;
    std::uint32_t nanosecond = 0;

    friend auto operator<=>(const UtcDateTime&, const UtcDateTime&) = default;
    friend bool operator==(const UtcDateTime&, const UtcDateTime&) = default;
};

// Builds a date-time from whole seconds and nanoseconds since 1970-01-01 UTC.
// `nanos` must be below 1e9; seconds may be negative.
inline UtcDateTime utc_from_unix(std::int64_t seconds, std::uint32_t nanos = 0) {
    std::int64_t days = seconds / 86400;
    std::int64_t rem = seconds % 86400;
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    return UtcDateTime{std::chrono::sys_days{std::chrono::days{days}},
                       static_cast<std::uint32_t>(rem), nanos};
}

// Day number of a proleptic Gregorian date, counted from 1970-01-01 (day 0).
// Works for any year a 64-bit day count can hold, far past chrono's own
// `year` (which stops at 32767).
constexpr std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    const std::int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

// A proleptic Gregorian calendar date with a wide year.
struct CivilDate {
    std::int64_t year = 1970;
    unsigned month = 1;  // 1..12
    unsigned day = 1;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The date of day number `days` (1970-01-01 is day 0): the inverse of
// days_from_civil, for any 64-bit day count: the whole 400-year eras are
// split off first, so no step can overflow (chrono's own calendar types stop
// at year 32767).
constexpr CivilDate civil_from_days(std::int64_t days) {
    constexpr std::int64_t kEraDays = 146097;
    // The remainder lies in -146096..146096, so the shifted count (days
    // since 0000-03-01 of the era) is positive.
    const std::int64_t shifted = days % kEraDays + 719468;
    const std::int64_t extra = shifted / kEraDays;
    const std::int64_t era = days / kEraDays + extra;
    const std::int64_t day_of_era = shifted - extra * kEraDays;  // 0..146096
    const std::int64_t year_of_era =
        (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year =
        day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;  // 0 = March
    const auto day = static_cast<unsigned>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
    const auto month =
        static_cast<unsigned>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// The current time from the system clock.
inline UtcDateTime utc_now() {
    using namespace std::chrono;
    const auto now = time_point_cast<nanoseconds>(system_clock::now());
    const auto day = floor<days>(now);
    const auto in_day = now - day;
    return UtcDateTime{day, static_cast<std::uint32_t>(duration_cast<seconds>(in_day).count()),
                       static_cast<std::uint32_t>((in_day % seconds{1}).count())};
}

// Whole seconds since 1970-01-01 UTC (the nanosecond is dropped).
inline std::int64_t unix_seconds(const UtcDateTime& t) {
    return static_cast<std::int64_t>(t.date.time_since_epoch().count()) * 86400 + t.second_of_day;
}

}  // namespace corvane
