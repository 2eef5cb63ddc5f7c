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

// The zone's rules as the system last gave them to this thread: both calls
// read the registry, and a table's times, a CSV export or the search for a
// local midnight ask for thousands of readings in a row. Kept for at most
// a second, so a change of the system's zone is seen within one. Plain
// data, zero at each thread's start (a thread-local with a destructor is
// not safe at thread exit in the statically linked program).
struct YearRules {
    WORD year;  // 0: empty
    TIME_ZONE_INFORMATION rules;
};
struct ZoneRulesCache {
    ULONGLONG read_at_ms;  // GetTickCount64 when `zone` was read; 0: never
    DYNAMIC_TIME_ZONE_INFORMATION zone;
    YearRules years[32];  // by year modulo 32
};
thread_local ZoneRulesCache rules_cache;

const TIME_ZONE_INFORMATION* rules_for_year(WORD year) {
    ZoneRulesCache& c = rules_cache;
    const ULONGLONG now = GetTickCount64();
    if (c.read_at_ms == 0 || now - c.read_at_ms >= 1000) {
        c.read_at_ms = 0;
        for (YearRules& y : c.years) y.year = 0;
        if (GetDynamicTimeZoneInformation(&c.zone) == TIME_ZONE_ID_INVALID) return nullptr;
        c.read_at_ms = now == 0 ? 1 : now;
    }
    YearRules& slot = c.years[year % 32];
    if (slot.year != year) {
        slot.year = 0;
        if (!GetTimeZoneInformationForYear(year, &c.zone, &slot.rules)) return nullptr;
        slot.year = year;
    }
    return &slot.rules;
}

// The reading of the system's zone at `seconds`, under the rules the zone
// had in that year: the dynamic zone information carries past rules, and
// GetTimeZoneInformationForYear picks the year's (Wine lacks
// SystemTimeToTzSpecificLocalTimeEx, which does the same in one call).
bool local_reading(std::int64_t seconds, SYSTEMTIME& local, std::int32_t& offset, bool& dst) {
    SYSTEMTIME utc;
    if (!to_system_time(seconds, utc)) return false;
    const TIME_ZONE_INFORMATION* rules = rules_for_year(utc.wYear);
    if (!rules) return false;
    TIME_ZONE_INFORMATION year = *rules;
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
