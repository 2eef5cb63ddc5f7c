/*
 * Reads instants in a chosen zone. A non-empty id opens an ICU Gregorian calendar, owned by
 * DisplayZoneRules and shared through shared_ptr. zone_reading sends the empty id to the operating
 * system's conversion and any other id to rules_reading, which moves that calendar to the instant
 * and takes its offsets. zone_midnight passes the same reader to midnight_to_utc as a callback.
 * Because each reading moves the shared calendar, copies of one DisplayZone share that state.
 */
#include "main/model/display_zone.h"

#include <unicode/ucal.h>
#include <unicode/ustring.h>

#include <limits>

namespace corvane {

// Owns one calendar and closes it when destroyed. Copying is deleted so the calendar is closed
// exactly once.
struct DisplayZoneRules {
    UCalendar* calendar = nullptr;
    DisplayZoneRules(const DisplayZoneRules&) = delete;
    DisplayZoneRules& operator=(const DisplayZoneRules&) = delete;
    explicit DisplayZoneRules(UCalendar* cal) : calendar(cal) {}
    ~DisplayZoneRules() { ucal_close(calendar); }
};

namespace {

// A calendar on `id`'s rules, or on UTC's when the rules do not know `id`.
std::shared_ptr<DisplayZoneRules> open_rules(std::string_view id) {
    // UTF-16 never needs more code units than UTF-8 has bytes, so id.size() plus one slot for the
    // terminator is enough.
    std::u16string wide(id.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(wide.data()), static_cast<int32_t>(wide.size()), &length,
                  id.data(), static_cast<int32_t>(id.size()), &status);
    UChar canonical[128];
    // Only system_id is used afterwards; the canonical text itself is discarded.
    UBool system_id = false;
    if (U_SUCCESS(status)) {
        ucal_getCanonicalTimeZoneID(reinterpret_cast<const UChar*>(wide.data()), length, canonical,
                                    128, &system_id, &status);
    }
    // A failed conversion, or an id ICU does not list as a system zone, falls back to UTC.
    if (U_FAILURE(status) || !system_id) {
        wide = u"UTC";
        length = 3;
    }
    // The status may still hold an earlier failure, and ucal_open would then do nothing.
    status = U_ZERO_ERROR;
    UCalendar* cal =
        ucal_open(reinterpret_cast<const UChar*>(wide.data()), length, "", UCAL_GREGORIAN, &status);
    // Returning null leaves the zone without rules, so zone_reading gives none for every instant.
    if (U_FAILURE(status)) return nullptr;
    return std::make_shared<DisplayZoneRules>(cal);
}

std::optional<ClockReading> system_reading(const UtcDateTime& t) {
    // Guards the seconds count below against overflow; such dates lie far
    // beyond what the C library can convert anyway.
    constexpr std::int64_t kMaxDays = std::numeric_limits<std::int64_t>::max() / 86400 - 1;
    const std::int64_t days = t.date.time_since_epoch().count();
    if (days > kMaxDays || days < -kMaxDays) return std::nullopt;
    return system_zone_reading(std::chrono::sys_seconds{std::chrono::seconds{unix_seconds(t)}});
}

std::optional<ClockReading> rules_reading(const DisplayZoneRules& rules, std::int64_t seconds) {
    // The zone rules take milliseconds as a double, exact up to 2^53 ms
    // (beyond year 285,000): enough for every date a row can hold.
    constexpr std::int64_t kMaxSeconds = (std::int64_t{1} << 53) / 1000;
    if (seconds > kMaxSeconds || seconds < -kMaxSeconds) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(rules.calendar, static_cast<UDate>(seconds) * 1000.0, &status);
    const int32_t raw = ucal_get(rules.calendar, UCAL_ZONE_OFFSET, &status);
    const int32_t dst = ucal_get(rules.calendar, UCAL_DST_OFFSET, &status);
    if (U_FAILURE(status)) return std::nullopt;
    // Both offsets are in milliseconds. A raw offset of 3600000 plus a DST offset of 3600000 gives
    // 7200 s, and the reading becomes the UTC reading of seconds + 7200.
    const std::int32_t offset = (raw + dst) / 1000;
    ClockReading out = utc_reading(utc_from_unix(seconds + offset));
    out.utc_offset_seconds = offset;
    out.daylight_saving = dst != 0;
    return out;
}

}  // namespace

DisplayZone open_display_zone(std::string_view zone_id) {
    DisplayZone zone{std::string(zone_id), nullptr};
    // An empty id keeps rules null, which zone_reading and zone_midnight take as the operating
    // system's zone.
    if (!zone_id.empty()) zone.rules = open_rules(zone_id);
    return zone;
}

ClockReading utc_reading(const UtcDateTime& t) {
    const CivilDate date = civil_from_days(t.date.time_since_epoch().count());
    ClockReading r;
    r.year = date.year;
    r.month = date.month;
    r.day = date.day;
    // For example, second_of_day 3725 gives hour 1, minute 2, second 5.
    r.hour = t.second_of_day / 3600;
    r.minute = t.second_of_day / 60 % 60;
    r.second = t.second_of_day % 60;
    return r;
}

std::optional<ClockReading> zone_reading(const DisplayZone& zone, const UtcDateTime& t) {
    if (zone.id.empty()) return system_reading(t);
    // A named zone whose calendar failed to open has no reading.
    if (!zone.rules) return std::nullopt;
    return rules_reading(*zone.rules, unix_seconds(t));
}

Midnight zone_midnight(const DisplayZone& zone, std::chrono::year_month_day date) {
    if (zone.id.empty()) return system_zone_midnight(date);
    if (!zone.rules) return {};
    const std::shared_ptr<DisplayZoneRules> rules = zone.rules;
    // The lambda holds its own reference to the rules, so the calendar stays alive as long as the
    // callback does.
    return midnight_to_utc(date, [rules](std::int64_t s) { return rules_reading(*rules, s); });
}

}  // namespace corvane
