#include <windows.h>

#include <cstdint>

#include "platform/local_time_os.h"

namespace corvane::local_time_os {
namespace {

// Seconds between 1601-01-01 (FILETIME's epoch) and 1970-01-01.
constexpr std::int64_t kFileTimeEpoch = 11644473600;
// SYSTEMTIME holds years 1601..30827.
constexpr std::int64_t kFirst = -kFileTimeEpoch;
constexpr std::int64_t kLast = 910692730085;  // 30827-12-31 23:59:59 UTC

bool to_system_time(std::int64_t seconds, SYSTEMTIME& out) {
    if (seconds < kFirst || seconds > kLast) return false;
    const auto ticks = static_cast<std::uint64_t>(seconds + kFileTimeEpoch) * 10'000'000ULL;
    FILETIME ft{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    return FileTimeToSystemTime(&ft, &out) != 0;
}

bool to_seconds(const SYSTEMTIME& st, std::int64_t& out) {
    FILETIME ft;
    if (!SystemTimeToFileTime(&st, &ft)) return false;
    const std::uint64_t ticks =
        (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    out = static_cast<std::int64_t>(ticks / 10'000'000ULL) - kFileTimeEpoch;
    return true;
}

// The reading of the system's zone at `seconds`, under the rules the zone
// had in that year: the dynamic zone information carries past rules, and
// GetTimeZoneInformationForYear picks the year's (Wine lacks
// SystemTimeToTzSpecificLocalTimeEx, which does the same in one call).
bool local_reading(std::int64_t seconds, SYSTEMTIME& local, std::int32_t& offset, bool& dst) {
    SYSTEMTIME utc;
    if (!to_system_time(seconds, utc)) return false;
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    if (GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return false;
    TIME_ZONE_INFORMATION year{};
    if (!GetTimeZoneInformationForYear(utc.wYear, &zone, &year)) return false;
    if (!SystemTimeToTzSpecificLocalTime(&year, &utc, &local)) return false;
    std::int64_t local_seconds = 0;
    if (!to_seconds(local, local_seconds)) return false;
    offset = static_cast<std::int32_t>(local_seconds - seconds);
    dst = year.DaylightDate.wMonth != 0 && year.DaylightBias != year.StandardBias &&
          offset == -(year.Bias + year.DaylightBias) * 60;
    return true;
}

}  // namespace

std::optional<ClockReading> reading_at(std::int64_t seconds) {
    SYSTEMTIME local;
    std::int32_t offset = 0;
    bool dst = false;
    if (!local_reading(seconds, local, offset, dst)) return std::nullopt;
    ClockReading out;
    out.year = local.wYear;
    out.month = local.wMonth;
    out.day = local.wDay;
    out.hour = local.wHour;
    out.minute = local.wMinute;
    out.second = local.wSecond;
    out.utc_offset_seconds = offset;
    out.daylight_saving = dst;
    return out;
}

}  // namespace corvane::local_time_os
