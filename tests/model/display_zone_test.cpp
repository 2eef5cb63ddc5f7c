// The display zone: the operating system's zone until one is chosen, then
// the chosen zone's own rules at each instant, whatever TZ says.
#include "main/model/display_zone.h"

#include <gtest/gtest.h>

#include "support/profile_test.h"
#include "support/scoped_tz.h"

namespace corvane {
namespace {

struct Case {
    const char* zone;
    UtcDateTime at;
    ClockReading want;
};

TEST(DisplayZone, ChosenZoneRulesAtEachInstant) {
    ScopedTz tz("Asia/Tokyo");  // must play no part
    const Case cases[] = {
        // 1.x New York on both sides of the 2024 spring change (07:00 UTC).
        {"America/New_York", utc(2024, 3, 10, 6, 59, 59), {2024, 3, 10, 1, 59, 59, -18000, false}},
        {"America/New_York", utc(2024, 3, 10, 7, 0, 0), {2024, 3, 10, 3, 0, 0, -14400, true}},
        // 2.x and the autumn change (06:00 UTC): 01:xx shows twice.
        {"America/New_York", utc(2024, 11, 3, 5, 30, 0), {2024, 11, 3, 1, 30, 0, -14400, true}},
        {"America/New_York", utc(2024, 11, 3, 6, 30, 0), {2024, 11, 3, 1, 30, 0, -18000, false}},
        // 3.x half-hour and southern-hemisphere zones, the fraction dropped.
        {"Asia/Kolkata",
         utc(2023, 1, 1, 0, 0, 0, 999'999'999),
         {2023, 1, 1, 5, 30, 0, 19800, false}},
        {"Australia/Sydney", utc(2024, 1, 1, 0, 0, 0), {2024, 1, 1, 11, 0, 0, 39600, true}},
        // 4.x UTC itself, and a zone the rules do not know reads as UTC.
        {"UTC", utc(2024, 7, 1, 12, 0, 0), {2024, 7, 1, 12, 0, 0, 0, false}},
        {"Mars/Olympus_Mons", utc(2024, 7, 1, 12, 0, 0), {2024, 7, 1, 12, 0, 0, 0, false}},
        // 5.x years past 9999, up to the last a row can hold.
        {"UTC", utc(262142, 12, 31, 23, 59, 59), {262142, 12, 31, 23, 59, 59, 0, false}},
        {"Asia/Tokyo", utc(12024, 2, 29, 20, 0, 0), {12024, 3, 1, 5, 0, 0, 32400, false}},
    };
    int n = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(zone_reading(open_display_zone(c.zone), c.at), c.want)
            << "case " << ++n << " " << c.zone;
    }
}

TEST(DisplayZone, EmptyIdIsTheSystemZone) {
    ScopedTz tz("Europe/Berlin");
    const DisplayZone zone = open_display_zone("");
    EXPECT_EQ(zone.id, "");
    for (const UtcDateTime& t :
         {utc(2024, 3, 31, 0, 59, 59), utc(2024, 3, 31, 1, 0, 0), utc(1969, 12, 31, 23, 0, 0)})
        EXPECT_EQ(
            zone_reading(zone, t),
            system_zone_reading(std::chrono::sys_seconds{std::chrono::seconds{unix_seconds(t)}}))
            << describe(t);
}

}  // namespace
}  // namespace corvane
