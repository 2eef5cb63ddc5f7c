// The kept offsets between transitions give exactly what asking the zone
// rules at each instant gives, across daylight-saving changes, odd
// offsets and far years, in any order of asking.
#include "main/model/zone_offsets.h"

#include <gtest/gtest.h>
#include <unicode/ucal.h>

#include <algorithm>
#include <random>
#include <string>

#include "main/model/display_zone.h"

namespace corvane {
namespace {

// The rules asked at the instant itself, the way each cell once did.
std::optional<ClockReading> asked_at(const std::u16string& zone, std::int64_t seconds) {
    UErrorCode status = U_ZERO_ERROR;
    UCalendar* cal = ucal_open(reinterpret_cast<const UChar*>(zone.data()),
                               static_cast<int32_t>(zone.size()), "", UCAL_GREGORIAN, &status);
    ucal_setMillis(cal, static_cast<UDate>(seconds) * 1000.0, &status);
    const int32_t raw = ucal_get(cal, UCAL_ZONE_OFFSET, &status);
    const int32_t dst = ucal_get(cal, UCAL_DST_OFFSET, &status);
    ucal_close(cal);
    if (U_FAILURE(status)) return std::nullopt;
    ClockReading out = utc_reading(utc_from_unix(seconds + (raw + dst) / 1000));
    out.utc_offset_seconds = (raw + dst) / 1000;
    out.daylight_saving = dst != 0;
    return out;
}

TEST(ZoneOffsets, EqualTheRulesAskedAtEachInstant) {
    struct Zone {
        const char* id;
        std::u16string wide;
    };
    const Zone zones[] = {{"Europe/Berlin", u"Europe/Berlin"},
                          {"America/Sao_Paulo", u"America/Sao_Paulo"},
                          {"Australia/Lord_Howe", u"Australia/Lord_Howe"},  // half-hour DST
                          {"America/St_Johns", u"America/St_Johns"},
                          {"Asia/Kolkata", u"Asia/Kolkata"},
                          {"Europe/Dublin", u"Europe/Dublin"},  // negative DST in the rules
                          {"UTC", u"UTC"},
                          {"No/Such_Zone", u"UTC"}};
    // Seconds around each change of 2024 in Berlin and Sao Paulo's last
    // DST, the edges of the rules' range, years before time zones and far
    // past the last transition.
    std::vector<std::int64_t> instants = {1711846799,     1711846800,  1711846801,   1729990799,
                                          1729990800,     1729990801,  1550368799,   1550368800,
                                          1550368801,     -2208988800, -5364662400,  253402300799,
                                          253402300800,   32503680000, -62135596800, 9007199254740,
                                          -9007199254740, 0,           -1,           1};
    std::mt19937_64 rng(4);
    std::uniform_int_distribution<std::int64_t> years(-200LL * 31556952, 300LL * 31556952);
    for (int i = 0; i < 3000; ++i) instants.push_back(years(rng));
    // Whole days across every change of one year, hour by hour.
    for (std::int64_t s = 1704067200; s < 1704067200 + 366 * 86400; s += 3599)
        instants.push_back(s);
    std::shuffle(instants.begin(), instants.end(), rng);

    for (const Zone& zone : zones) {
        ZoneOffsets offsets(zone.id);
        for (std::int64_t s : instants) {
            const auto want = asked_at(zone.wide, s);
            const auto got = offsets.reading(utc_from_unix(s));
            ASSERT_EQ(got.has_value(), want.has_value()) << zone.id << " at " << s;
            if (want) ASSERT_EQ(*got, *want) << zone.id << " at " << s;
        }
        // Asked again in another order: the same answers from the kept spans.
        std::reverse(instants.begin(), instants.end());
        for (std::int64_t s : instants)
            ASSERT_EQ(offsets.reading(utc_from_unix(s)), asked_at(zone.wide, s)) << zone.id;
        EXPECT_LT(offsets.spans_read(), instants.size() / 2)
            << zone.id << ": the rules are read once per span, not per instant";
    }
}

TEST(ZoneOffsets, InstantsBeyondTheRulesHaveNoReading) {
    ZoneOffsets offsets("Europe/Berlin");
    EXPECT_FALSE(offsets.reading(utc_from_unix(9007199254741)));
    EXPECT_FALSE(offsets.reading(utc_from_unix(-9007199254741)));
}

}  // namespace
}  // namespace corvane
