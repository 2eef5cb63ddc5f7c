#include "main/model/display_zone.h"

#include <unicode/ucal.h>
#include <unicode/ustring.h>

#include <cmath>
#include <memory>

#include "main/model/local_clock.h"

namespace corvane {
namespace {

struct CalendarCloser {
    void operator()(UCalendar* cal) const { ucal_close(cal); }
};
using Calendar = std::unique_ptr<UCalendar, CalendarCloser>;

struct DisplayZone {
    std::string id;     // as chosen; empty: the operating system's zone
    Calendar calendar;  // the zone's rules; null with an empty id
};

DisplayZone& current() {
    static DisplayZone zone;
    return zone;
}

// A calendar on `id`'s rules, or on UTC's when the rules do not know `id`.
Calendar open_zone(std::string_view id) {
    std::u16string wide(id.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(wide.data()), static_cast<int32_t>(wide.size()), &length,
                  id.data(), static_cast<int32_t>(id.size()), &status);
    UChar canonical[128];
    UBool system_id = false;
    if (U_SUCCESS(status)) {
        ucal_getCanonicalTimeZoneID(reinterpret_cast<const UChar*>(wide.data()), length, canonical,
                                    128, &system_id, &status);
    }
    if (U_FAILURE(status) || !system_id) {
        wide = u"UTC";
        length = 3;
    }
    status = U_ZERO_ERROR;
    UCalendar* cal =
        ucal_open(reinterpret_cast<const UChar*>(wide.data()), length, "", UCAL_GREGORIAN, &status);
    if (U_FAILURE(status)) return nullptr;
    return Calendar(cal);
}

}  // namespace

void set_display_timezone(std::string_view zone_id) {
    DisplayZone& zone = current();
    if (zone.id == zone_id && (zone_id.empty() || zone.calendar)) return;
    zone.id = std::string(zone_id);
    zone.calendar = zone_id.empty() ? nullptr : open_zone(zone_id);
}

const std::string& display_timezone() { return current().id; }

std::optional<LocalDateTime> to_display_time(const UtcDateTime& t) {
    DisplayZone& zone = current();
    if (zone.id.empty()) return to_local_time(t);
    if (!zone.calendar) return std::nullopt;
    const std::int64_t seconds = unix_seconds(t);
    // The zone rules take milliseconds as a double, exact up to 2^53 ms
    // (beyond year 285,000): enough for every date a row can hold.
    constexpr std::int64_t kMaxSeconds = (std::int64_t{1} << 53) / 1000;
    if (seconds > kMaxSeconds || seconds < -kMaxSeconds) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    ucal_setMillis(zone.calendar.get(), static_cast<UDate>(seconds) * 1000.0, &status);
    const int32_t raw = ucal_get(zone.calendar.get(), UCAL_ZONE_OFFSET, &status);
    const int32_t dst = ucal_get(zone.calendar.get(), UCAL_DST_OFFSET, &status);
    if (U_FAILURE(status)) return std::nullopt;
    const std::int32_t offset = (raw + dst) / 1000;
    const UtcDateTime local = utc_from_unix(seconds + offset);
    const CivilDate date = civil_from_days(local.date.time_since_epoch().count());
    LocalDateTime out;
    out.year = date.year;
    out.month = date.month;
    out.day = date.day;
    out.hour = local.second_of_day / 3600;
    out.minute = local.second_of_day / 60 % 60;
    out.second = local.second_of_day % 60;
    out.utc_offset_seconds = offset;
    out.daylight_saving = dst != 0;
    return out;
}

}  // namespace corvane
