// The texts shown and exported for a date-time: wall-clock readings as
// "%Y-%m-%d %H:%M:%S" for any year a row can hold (far past 9999, where
// std::chrono's calendar types stop).
#pragma once

#include <string>

#include "extract/datetime.h"
#include "main/model/display_zone.h"

namespace corvane {

// Appends `reading` as "%Y-%m-%d %H:%M:%S", with `between` in place of the
// blank: the year with at least four digits (a minus sign before negative
// ones; a plus sign before years past 9999 when `sign_past_9999`), then two
// digits each. The offset is not shown.
void append_clock_reading(std::string& out, const ClockReading& reading, char between = ' ',
                          bool sign_past_9999 = false);
std::string clock_reading_text(const ClockReading& reading);

// `t` in `zone` (display_zone.h) with the offset in force at that instant,
// the fraction dropped, not rounded. When the zone cannot cover the
// instant, the UTC reading in the same pattern: a text is always shown.
std::string zone_time_text(const UtcDateTime& t, const DisplayZone& zone);
void append_zone_time_text(std::string& out, const UtcDateTime& t, const DisplayZone& zone);

}  // namespace corvane
