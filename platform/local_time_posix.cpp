/*
 * Reads the system zone on POSIX through localtime_r, which consults TZ or the system default, and
 * copies the broken-down fields into a ClockReading.
 */
#include <ctime>
#include <limits>

#include "platform/local_time_os.h"

namespace corvane::local_time_os {

std::optional<ClockReading> reading_at(std::int64_t seconds) {
    // With a narrower time_t, a second outside its range is refused instead of wrapping in the
    // cast below.
    if constexpr (sizeof(std::time_t) < sizeof(std::int64_t)) {
        if (seconds < std::numeric_limits<std::time_t>::min() ||
            seconds > std::numeric_limits<std::time_t>::max())
            return std::nullopt;
    }
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return std::nullopt;
    ClockReading out;
    out.year = static_cast<std::int64_t>(tm.tm_year) + 1900;
    out.month = static_cast<std::uint32_t>(tm.tm_mon + 1);
    out.day = static_cast<std::uint32_t>(tm.tm_mday);
    out.hour = static_cast<std::uint32_t>(tm.tm_hour);
    out.minute = static_cast<std::uint32_t>(tm.tm_min);
    out.second = static_cast<std::uint32_t>(tm.tm_sec);
    // tm_gmtoff is the offset east of UTC in force at t itself, which is what utc_offset_seconds
    // holds.
    out.utc_offset_seconds = static_cast<std::int32_t>(tm.tm_gmtoff);
    out.daylight_saving = tm.tm_isdst > 0;
    return out;
}

}  // namespace corvane::local_time_os
