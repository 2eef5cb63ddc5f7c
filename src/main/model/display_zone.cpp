#include "main/model/display_zone.h"

#include <limits>

#include "main/model/zone_offsets.h"

namespace corvane {

// The zone's offsets, kept between its transitions: one reading of the
// rules per span of constant offset, not per time.
struct DisplayZoneRules {
    ZoneOffsets offsets;
};

namespace {

std::optional<ClockReading> system_reading(const UtcDateTime& t) {
    // Guards the seconds count below against overflow; such dates lie far
    // beyond what the C library can convert anyway.
    constexpr std::int64_t kMaxDays = std::numeric_limits<std::int64_t>::max() / 86400 - 1;
    const std::int64_t days = t.date.time_since_epoch().count();
    if (days > kMaxDays || days < -kMaxDays) return std::nullopt;
    return system_zone_reading(std::chrono::sys_seconds{std::chrono::seconds{unix_seconds(t)}});
}

std::optional<ClockReading> rules_reading(DisplayZoneRules& rules, std::int64_t seconds) {
    return rules.offsets.reading_at(seconds);
}

}  // namespace

DisplayZone open_display_zone(std::string_view zone_id) {
    DisplayZone zone{std::string(zone_id), nullptr};
    if (!zone_id.empty()) {
        ZoneOffsets offsets(zone_id);
        if (offsets.has_rules())
            zone.rules = std::make_shared<DisplayZoneRules>(DisplayZoneRules{std::move(offsets)});
    }
    return zone;
}

ClockReading utc_reading(const UtcDateTime& t) {
    const CivilDate date = civil_from_days(t.date.time_since_epoch().count());
    ClockReading r;
    r.year = date.year;
    r.month = date.month;
    r.day = date.day;
    r.hour = t.second_of_day / 3600;
    r.minute = t.second_of_day / 60 % 60;
    r.second = t.second_of_day % 60;
    return r;
}

std::optional<ClockReading> zone_reading(const DisplayZone& zone, const UtcDateTime& t) {
    if (zone.id.empty()) return system_reading(t);
    if (!zone.rules) return std::nullopt;
    return rules_reading(*zone.rules, unix_seconds(t));
}

Midnight zone_midnight(const DisplayZone& zone, std::chrono::year_month_day date) {
    if (zone.id.empty()) return system_zone_midnight(date);
    if (!zone.rules) return {};
    const std::shared_ptr<DisplayZoneRules> rules = zone.rules;
    return midnight_to_utc(date, [rules](std::int64_t s) { return rules_reading(*rules, s); });
}

}  // namespace corvane
