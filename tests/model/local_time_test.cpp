/*
 * Tests the conversion between UTC and wall-clock readings in whichever local zone ScopedTz sets
 * by name for one case at a time. system_zone_reading turns a sys_seconds instant into a
 * ClockReading, and zone_reading does the same for a UtcDateTime through a default DisplayZone.
 * system_zone_midnight works the other way: it classifies a date's local midnight as Single, Twice
 * or None, and gives the instant only for Single. Every expectation depends on the zone switch
 * taking effect, so each test first runs the SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE guard.
 */
#include "platform/local_time.h"

#include <gtest/gtest.h>

#include <chrono>

#include "main/model/display_zone.h"
#include "support/local_zone.h"
#include "support/scoped_tz.h"

namespace corvane {
namespace {

using namespace std::chrono;

// Adds the time fields to midnight of the civil date, so at(2024, 1, 9, 20) is 20:00 UTC on 9
// January 2024.
sys_seconds at(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    return sys_days(year{y} / month{m} / day{d}) + hours{hh} + minutes{mm} + seconds{ss};
}

// One conversion row. The ClockReading is written as year, month, day, hour, minute, second, then
// the offset in seconds east of UTC, then a flag that is true only in the summer-time rows.
struct ToLocalCase {
    const char* name;
    const char* zone;
    sys_seconds utc;
    ClockReading want;
};

// 1.x: the offset is the one in force at the instant converted.
TEST(LocalTime, ConvertsUtcWithTheOffsetOfThatInstant) {
    // Without this guard, every case would be checked against whatever zone the process started
    // in.
    SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE();
    // 1.3 as a worked example: Kolkata's offset is 19800 s, or 5 h 30 min, so 20:00 UTC on 9
    // January reads 01:30 on 10 January. In 1.4 and 1.5, Havana's 2018 fall-back makes 04:00 UTC
    // at -4 h and 05:00 UTC at -5 h both read 00:00 on 4 November, so only the offset and the flag
    // tell the two readings apart. 1.6 lies before the epoch, so its instant is negative.
    const ToLocalCase cases[] = {
        {"1.0 UTC", "UTC", at(2024, 6, 1, 12, 34, 56), {2024, 6, 1, 12, 34, 56, 0, false}},
        {"1.1 Berlin winter",
         "Europe/Berlin",
         at(2024, 1, 15, 12),
         {2024, 1, 15, 13, 0, 0, 3600, false}},
        {"1.2 Berlin summer",
         "Europe/Berlin",
         at(2024, 7, 15, 12),
         {2024, 7, 15, 14, 0, 0, 7200, true}},
        {"1.3 half-hour zone across the date line",
         "Asia/Kolkata",
         at(2024, 1, 9, 20),
         {2024, 1, 10, 1, 30, 0, 19800, false}},
        {"1.4 Havana first midnight",
         "America/Havana",
         at(2018, 11, 4, 4),
         {2018, 11, 4, 0, 0, 0, -14400, true}},
        {"1.5 Havana second midnight",
         "America/Havana",
         at(2018, 11, 4, 5),
         {2018, 11, 4, 0, 0, 0, -18000, false}},
        {"1.6 before 1970", "UTC", at(1601, 1, 1, 0, 0, 1), {1601, 1, 1, 0, 0, 1, 0, false}},
    };
    for (const ToLocalCase& c : cases) {
        // The zone lives for one iteration only, so each case sees just its own zone.
        ScopedTz tz(c.zone);
        const std::optional<ClockReading> got = system_zone_reading(c.utc);
        // This is an ASSERT rather than an EXPECT because the next line dereferences the optional,
        // and an empty one must not be read.
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(*got, c.want) << c.name;
    }
}

// 2.x: the UtcDateTime form drops the fraction and reaches the readers'
// latest dates.
TEST(LocalTime, UtcDateTimeFormDropsTheFraction) {
    SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE();
    {
        ScopedTz tz("Etc/GMT-1");  // one hour east of UTC, no daylight saving
        // The second argument carries 999'000'000 ns, yet the expected reading is 13:00:00, so the
        // fraction is cut off rather than rounded up to the next second.
        const UtcDateTime t =
            utc_from_unix(at(2024, 3, 1, 12).time_since_epoch().count(), 999'000'000);
        const std::optional<ClockReading> got = zone_reading(DisplayZone{}, t);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, (ClockReading{2024, 3, 1, 13, 0, 0, 3600, false})) << "2.0";
    }
    {
        ScopedTz tz("UTC");
        // The fields are the day count, the second of the day and the nanosecond: the very last
        // nanosecond of 31 December 262142.
        const UtcDateTime latest{sys_days{days{days_from_civil(262142, 12, 31)}}, 86399,
                                 999'999'999};
        const std::optional<ClockReading> got = zone_reading(DisplayZone{}, latest);
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, (ClockReading{262142, 12, 31, 23, 59, 59, 0, false})) << "2.1";
        // The day count alone is the largest int64 divided by 86400, so the date is far beyond any
        // year the C library converts, and the result must be an empty optional.
        const UtcDateTime absurd{sys_days{days{std::numeric_limits<std::int64_t>::max() / 86400}},
                                 0, 0};
        EXPECT_FALSE(zone_reading(DisplayZone{}, absurd)) << "2.2 beyond the C library gives none";
    }
}

// A case with kind None or Twice leaves instant value-initialized, and the loop never reads it.
struct MidnightCase {
    const char* name;
    const char* zone;
    year_month_day date;
    MidnightKind kind;
    sys_seconds instant;  // for Single
};

// 3.x: midnight back to UTC, with the skipped and repeated cases taken from
// the zones' real histories.
TEST(LocalTime, LocalMidnightToUtc) {
    SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE();
    using K = MidnightKind;
    // Worked examples: 3.1 is Berlin at +1 h before its 02:00 jump, so midnight is 23:00 UTC the
    // day before. 3.5 is Sao Paulo at -3 h, so midnight is 03:00 UTC. 3.14 is Apia at +14 h after
    // the skipped day, so midnight is 10:00 UTC on 30 December. 3.15 asks for 30 February, and a
    // date that does not exist yields None.
    const MidnightCase cases[] = {
        {"3.0 UTC", "UTC", 2024y / 3 / 1, K::Single, at(2024, 3, 1)},
        {"3.1 Berlin on its spring-forward day (at 02:00)", "Europe/Berlin", 2024y / 3 / 31,
         K::Single, at(2024, 3, 30, 23)},
        {"3.2 Berlin in summer", "Europe/Berlin", 2024y / 7 / 15, K::Single, at(2024, 7, 14, 22)},
        {"3.3 half-hour zone", "Asia/Kolkata", 2024y / 1 / 10, K::Single, at(2024, 1, 9, 18, 30)},
        {"3.4 Sao Paulo skips midnight", "America/Sao_Paulo", 2018y / 11 / 4, K::None, {}},
        {"3.5 Sao Paulo repeats 23:00, not midnight", "America/Sao_Paulo", 2018y / 2 / 18,
         K::Single, at(2018, 2, 18, 3)},
        {"3.6 Havana repeats midnight", "America/Havana", 2018y / 11 / 4, K::Twice, {}},
        {"3.7 Havana skips midnight", "America/Havana", 2018y / 3 / 11, K::None, {}},
        {"3.8 Beirut skips midnight", "Asia/Beirut", 2018y / 3 / 25, K::None, {}},
        {"3.9 Beirut falls back at midnight, which then occurs once", "Asia/Beirut",
         2018y / 10 / 28, K::Single, at(2018, 10, 27, 22)},
        {"3.10 Guyana repeats midnight with no daylight saving",
         "America/Guyana",
         1992y / 3 / 29,
         K::Twice,
         {}},
        {"3.11 Colombo repeats half an hour past midnight",
         "Asia/Colombo",
         2006y / 4 / 15,
         K::Twice,
         {}},
        {"3.12 Managua skips midnight with no daylight saving",
         "America/Managua",
         1993y / 1 / 1,
         K::None,
         {}},
        {"3.13 Apia skips a whole day", "Pacific/Apia", 2011y / 12 / 30, K::None, {}},
        {"3.14 Apia the day after", "Pacific/Apia", 2011y / 12 / 31, K::Single,
         at(2011, 12, 30, 10)},
        {"3.15 no such date", "UTC", 2023y / 2 / 30, K::None, {}},
    };
    for (const MidnightCase& c : cases) {
        ScopedTz tz(c.zone);
        const Midnight got = system_zone_midnight(c.date);
        EXPECT_EQ(got.kind, c.kind) << c.name;
        // Only a Single midnight has one instant to compare; None and Twice are checked by kind
        // alone.
        if (c.kind == K::Single) {
            EXPECT_EQ(got.instant, c.instant) << c.name;
        }
    }
}

}  // namespace
}  // namespace corvane
