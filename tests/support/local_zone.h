// Skips for the tests whose expectations need a given local time zone.
//
// On POSIX, ScopedTz moves the zone the program reads local times in. On
// Windows the program reads the system's zone, which nothing in a test
// process moves: a test that needs a chosen zone skips there by name, and
// one that needs UTC runs where the system zone reads as UTC (the Windows
// test programs run with TZ=UTC, which Wine takes as the system zone).
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "platform/local_time.h"
#include "support/scoped_tz.h"

namespace corvane::test {

// True when the local zone shows no offset in January or July.
inline bool local_zone_reads_utc() {
    using namespace std::chrono;
    for (sys_days day : {sys_days{2024y / 1 / 15}, sys_days{2024y / 7 / 15}}) {
        const auto local = system_zone_reading(day);
        if (!local || local->utc_offset_seconds != 0) return false;
    }
    return true;
}

}  // namespace corvane::test

#define SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE()                                                     \
    if (!::corvane::scoped_tz_moves_local_zone())                                             \
    GTEST_SKIP() << "Windows reads local times in the system's zone, which TZ does not move " \
                    "for a test"

// After a ScopedTz("UTC"): the local zone reads as UTC, or the test skips.
#define SKIP_UNLESS_LOCAL_ZONE_IS_UTC()                                                       \
    if (!::corvane::scoped_tz_moves_local_zone() && !::corvane::test::local_zone_reads_utc()) \
    GTEST_SKIP() << "the system's zone is not UTC, and Windows reads local times in it"
