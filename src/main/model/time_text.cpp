#include "main/model/time_text.h"

#include <fmt/format.h>

#include "main/model/local_clock.h"

namespace corvane {

CivilTime utc_civil_time(const UtcDateTime& t) {
    // The inverse of days_from_civil, on 400-year eras.
    const std::int64_t z = static_cast<std::int64_t>(t.date.time_since_epoch().count()) + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<std::uint32_t>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<std::uint32_t>(mp < 10 ? mp + 3 : mp - 9);
    CivilTime out;
    out.year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    out.month = month;
    out.day = day;
    out.hour = t.second_of_day / 3600;
    out.minute = t.second_of_day / 60 % 60;
    out.second = t.second_of_day % 60;
    return out;
}

std::string format_civil_time(const CivilTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour,
                       t.minute, t.second);
}

std::string format_civil_time(const LocalDateTime& t) {
    return format_civil_time(CivilTime{t.year, t.month, t.day, t.hour, t.minute, t.second});
}

std::string local_time_text(const UtcDateTime& t) {
    if (const std::optional<LocalDateTime> local = to_local_time(t))
        return format_civil_time(*local);
    return format_civil_time(utc_civil_time(t));
}

}  // namespace corvane
