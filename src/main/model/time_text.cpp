#include "main/model/time_text.h"

#include <fmt/format.h>

#include "main/model/display_zone.h"

namespace corvane {

CivilTime utc_civil_time(const UtcDateTime& t) {
    const CivilDate date = civil_from_days(t.date.time_since_epoch().count());
    return CivilTime{date.year,
                     date.month,
                     date.day,
                     t.second_of_day / 3600,
                     t.second_of_day / 60 % 60,
                     t.second_of_day % 60};
}

std::string format_civil_time(const CivilTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour,
                       t.minute, t.second);
}

std::string format_civil_time(const LocalDateTime& t) {
    return format_civil_time(CivilTime{t.year, t.month, t.day, t.hour, t.minute, t.second});
}

std::string local_time_text(const UtcDateTime& t) {
    if (const std::optional<LocalDateTime> local = to_display_time(t))
        return format_civil_time(*local);
    return format_civil_time(utc_civil_time(t));
}

}  // namespace corvane
