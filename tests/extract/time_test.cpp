// Browser time stamps: the conversions and their range limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "extract/browser_time.h"
#include "support/profile_test.h"

namespace corvane {
namespace {

// The int64 extremes. The converters are expected to answer nullopt for these rather than produce
// a date.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Day numbers counted independently (days before each year's 1 January,
// leap rule applied by hand) for the first and last day the viewer shows.
constexpr std::int64_t kLastDay = 95'026'236;    // 262142-12-31
constexpr std::int64_t kFirstDay = -96'465'292;  // -262143-01-01

// Wraps utc in an optional so expected values compare directly with the converters' optional
// results. The hour, minute and second must be given here, and ns defaults to zero.
std::optional<UtcDateTime> at(std::int64_t y, unsigned mo, unsigned d, unsigned h, unsigned mi,
                              unsigned s, std::uint32_t ns = 0) {
    return utc(y, mo, d, h, mi, s, ns);
}

// One row of a converter table: a name for SCOPED_TRACE, the raw stored value, and the instant it
// should become, or nullopt when it must be rejected.
struct Case {
    const char* name;
    std::int64_t input;
    std::optional<UtcDateTime> expected;
};

// Runs one converter over a table. SCOPED_TRACE puts the case name on any failure, and EXPECT_EQ
// keeps going, so every failing case is reported, not just the first.
void check(const Case* cases, std::size_t n, std::optional<UtcDateTime> (*convert)(std::int64_t)) {
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(convert(cases[i].input), cases[i].expected);
    }
}

TEST(BrowserTime, DayNumbersMatchAnIndependentCount) {
    EXPECT_EQ(days_from_civil(262142, 12, 31), kLastDay);
    EXPECT_EQ(days_from_civil(-262143, 1, 1), kFirstDay);
    // 30 years from 1970 give 30 × 365 + 7 leap days = 10957, and January's 31 days plus
    // February's 29 add 60, giving 11017. 1969-12-31 is the day before day 0.
    EXPECT_EQ(days_from_civil(2000, 3, 1), 11017);
    EXPECT_EQ(days_from_civil(1969, 12, 31), -1);
}

TEST(BrowserTime, DatesOfDayNumbersRoundTrip) {
    EXPECT_EQ(civil_from_days(kLastDay), (CivilDate{262142, 12, 31}));
    EXPECT_EQ(civil_from_days(kFirstDay), (CivilDate{-262143, 1, 1}));
    EXPECT_EQ(civil_from_days(11016), (CivilDate{2000, 2, 29}));
    // Steps of 9973 days over the range's roughly 191.5 million days make about 19,200 round
    // trips. ASSERT stops at the first day that does not come back.
    for (std::int64_t d = kFirstDay; d <= kLastDay; d += 9973) {
        const CivilDate c = civil_from_days(d);
        ASSERT_EQ(days_from_civil(c.year, c.month, c.day), d);
    }
}

// Chromium values count microseconds from 1601-01-01, which lies 11,644,473,600 s (134,774 days)
// before 1970. Case 1.7 is (kLastDay + 1) × 86,400 s plus that offset, in microseconds, minus one.
// Microseconds appear in the result as nanoseconds × 1000.
TEST(BrowserTime, ChromiumTime) {
    const Case cases[] = {
        {"1.0 worked example", 13'311'000'000'000'000, at(2022, 10, 23, 12, 0, 0)},
        {"1.1 one microsecond after 1601", 1, at(1601, 1, 1, 0, 0, 0, 1000)},
        {"1.2 just before 1970", 11'644'473'599'999'999, at(1969, 12, 31, 23, 59, 59, 999'999'000)},
        {"1.3 the Unix epoch", 11'644'473'600'000'000, at(1970, 1, 1, 0, 0, 0)},
        {"1.4 zero is never", 0, std::nullopt},
        {"1.5 negative", -1, std::nullopt},
        {"1.6 most negative", kMin, std::nullopt},
        {"1.7 last microsecond shown", 8'221'911'350'399'999'999,
         at(262142, 12, 31, 23, 59, 59, 999'999'000)},
        {"1.8 one past it", 8'221'911'350'400'000'000, std::nullopt},
        {"1.9 largest value", kMax, std::nullopt},
    };
    check(cases, std::size(cases), chromium_time);
}

// PRTime counts microseconds from 1970, so its last accepted value is (kLastDay + 1) × 86,400 ×
// 10^6 − 1. As with Chromium, zero and negatives give nullopt.
TEST(BrowserTime, Prtime) {
    const Case cases[] = {
        {"2.0 worked example", 1'700'000'000'123'456, at(2023, 11, 14, 22, 13, 20, 123'456'000)},
        {"2.1 one microsecond", 1, at(1970, 1, 1, 0, 0, 0, 1000)},
        {"2.2 zero", 0, std::nullopt},
        {"2.3 negative", -5, std::nullopt},
        {"2.4 last microsecond shown", 8'210'266'876'799'999'999,
         at(262142, 12, 31, 23, 59, 59, 999'999'000)},
        {"2.5 one past it", 8'210'266'876'800'000'000, std::nullopt},
        {"2.6 largest value", kMax, std::nullopt},
    };
    check(cases, std::size(cases), prtime);
}

// Here milliseconds from 1970 are signed: zero is the epoch itself and negatives reach back to
// kFirstDay, so both ends of the range are tested. kFirstDay × 86,400,000 is about −8.33 × 10^18,
// still inside int64.
TEST(BrowserTime, AddonInstallMilliseconds) {
    const Case cases[] = {
        {"3.0 worked example", 1'700'000'000'000, at(2023, 11, 14, 22, 13, 20)},
        {"3.1 one second before 1970", -1000, at(1969, 12, 31, 23, 59, 59)},
        {"3.2 one millisecond before 1970", -1, at(1969, 12, 31, 23, 59, 59, 999'000'000)},
        {"3.3 zero is the epoch itself", 0, at(1970, 1, 1, 0, 0, 0)},
        {"3.4 milliseconds kept", 1'234, at(1970, 1, 1, 0, 0, 1, 234'000'000)},
        {"3.5 first millisecond shown", kFirstDay * 86'400'000, at(-262143, 1, 1, 0, 0, 0)},
        {"3.6 one before it", kFirstDay * 86'400'000 - 1, std::nullopt},
        {"3.7 last millisecond shown", (kLastDay + 1) * 86'400'000 - 1,
         at(262142, 12, 31, 23, 59, 59, 999'000'000)},
        {"3.8 one past it", (kLastDay + 1) * 86'400'000, std::nullopt},
        {"3.9 extremes", kMin, std::nullopt},
        {"3.10", kMax, std::nullopt},
    };
    check(cases, std::size(cases), unix_millis_time);
}

// The parser takes one optional sign and ASCII decimal digits only, with leading zeros allowed,
// over the full int64 range. One past either end, blanks, fractions, exponents and hex prefixes
// all give nullopt.
TEST(BrowserTime, JsonTimeStampStrings) {
    struct TextCase {
        const char* text;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"13311000000000000", 13'311'000'000'000'000},
        {"+13311000000000000", 13'311'000'000'000'000},
        {"-42", -42},
        {"0", 0},
        {"007", 7},
        {"9223372036854775807", kMax},
        {"-9223372036854775808", kMin},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"++1", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.5", std::nullopt},
        {"1e5", std::nullopt},
        {"0x10", std::nullopt},
        {"١٢", std::nullopt},  // Arabic-Indic digits are not ASCII digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_chromium_timestamp(c.text), c.expected);
    }
}

TEST(BrowserTime, NowIsAValidInstant) {
    UtcDateTime now = utc_now();
    EXPECT_LT(now.second_of_day, 86'400u);
    EXPECT_LT(now.nanosecond, 1'000'000'000u);
    // date counts days from 1970, so this checks that the clock reads later than 2020-01-01.
    EXPECT_GT(now.date.time_since_epoch().count(), days_from_civil(2020, 1, 1));
}

}  // namespace
}  // namespace corvane
