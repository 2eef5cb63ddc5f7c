// The zone the tables, the CSV export and the time ranges read times in: a
// value ViewerApp holds (its `display_zone`) and passes to every formatter
// and to the time cutoff. The About window's picker chooses it; the empty
// id ("System local") is the operating system's zone, exactly as
// system_zone_reading gives it, and an id the zone rules do not know reads
// as UTC, the zone the picker names for it.
//
// A zone with rules of its own keeps one calendar that each reading moves:
// use one DisplayZone on one thread at a time (the GUI thread's).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "extract/datetime.h"
#include "platform/local_time.h"

namespace corvane {

struct DisplayZoneRules;  // the zone rules' calendar

struct DisplayZone {
    std::string id;                           // as chosen; empty: the operating system's zone
    std::shared_ptr<DisplayZoneRules> rules;  // null with an empty id, or when no rules open
};

// The zone `zone_id` names ("Europe/Paris", "UTC"): the empty id gives the
// operating system's zone; an id the zone rules do not know gives UTC.
DisplayZone open_display_zone(std::string_view zone_id);

// The calendar reading of `t` in UTC, to the second (the fraction dropped),
// with offset 0.
ClockReading utc_reading(const UtcDateTime& t);

// `t` read in `zone`, to the second (the fraction dropped, not rounded),
// with the offset in force at `t`. None when the zone cannot cover that
// instant.
std::optional<ClockReading> zone_reading(const DisplayZone& zone, const UtcDateTime& t);

// The UTC instant of 00:00:00 on `date` in `zone` (see midnight_to_utc).
Midnight zone_midnight(const DisplayZone& zone, std::chrono::year_month_day date);

}  // namespace corvane
