// The display zone in the Windows program, whose statically linked ICU has
// no built-in data: the zone rules come from the data file beside the
// executable, or a chosen zone would read as UTC.
#include <gtest/gtest.h>

#include "main/model/display_zone.h"
#include "platform/icu_data.h"

namespace corvane {
namespace {

// Before any test touches ICU, as the program's start does.
const auto loaded = load_program_icu_data();

UtcDateTime at(int y, unsigned m, unsigned d, unsigned hh, unsigned mm, unsigned ss) {
    using namespace std::chrono;
    return UtcDateTime{sys_days(year(y) / month(m) / day(d)), hh * 3600 + mm * 60 + ss, 0};
}

struct Reset {
    ~Reset() { set_display_timezone(""); }
};

TEST(DisplayZoneWin, TheDataFileBesideTheExecutableIsLoaded) {
    EXPECT_TRUE(loaded.has_value()) << loaded.error();
}

TEST(DisplayZoneWin, ChosenZonesFollowTheirOwnRules) {
    Reset reset;
    struct Case {
        const char* zone;
        UtcDateTime t;
        LocalDateTime want;
    };
    const Case cases[] = {
        // New York either side of the 2024 spring change (07:00 UTC) and in
        // the autumn hour that shows twice.
        {"America/New_York", at(2024, 3, 10, 6, 59, 59), {2024, 3, 10, 1, 59, 59, -18000, false}},
        {"America/New_York", at(2024, 3, 10, 7, 0, 0), {2024, 3, 10, 3, 0, 0, -14400, true}},
        {"America/New_York", at(2024, 11, 3, 5, 30, 0), {2024, 11, 3, 1, 30, 0, -14400, true}},
        {"America/New_York", at(2024, 11, 3, 6, 30, 0), {2024, 11, 3, 1, 30, 0, -18000, false}},
        {"Asia/Kolkata", at(2023, 1, 1, 0, 0, 0), {2023, 1, 1, 5, 30, 0, 19800, false}},
        {"Australia/Sydney", at(2024, 1, 1, 0, 0, 0), {2024, 1, 1, 11, 0, 0, 39600, true}},
    };
    for (const Case& c : cases) {
        set_display_timezone(c.zone);
        auto got = to_display_time(c.t);
        ASSERT_TRUE(got.has_value()) << c.zone;
        EXPECT_EQ(*got, c.want) << c.zone << " hour " << got->hour << " offset "
                                << got->utc_offset_seconds;
    }
}

}  // namespace
}  // namespace corvane
