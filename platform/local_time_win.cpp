#include <windows.h>

#include <array>

#include "platform/local_time.h"

namespace corvane {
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

template <std::size_t N>
struct DistinctSet {
    std::array<std::int64_t, N> values{};
    std::size_t size = 0;
    void insert(std::int64_t v) {
        for (std::size_t i = 0; i < size; ++i)
            if (values[i] == v) return;
        if (size < N) values[size++] = v;
    }
};

}  // namespace

std::optional<LocalDateTime> to_local_time(std::chrono::sys_seconds t) {
    SYSTEMTIME local;
    std::int32_t offset = 0;
    bool dst = false;
    if (!local_reading(t.time_since_epoch().count(), local, offset, dst)) return std::nullopt;
    LocalDateTime out;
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

// Every instant t that reads as midnight satisfies t + offset(t) = L, where L
// is the midnight's local reading counted as if it were UTC. The candidates
// are L - o for each offset o the zone uses within the window any solution
// lies in (offsets stay within +-27 h), sampled every half hour; each is
// kept only if it really reads as that midnight.
LocalMidnight local_midnight_to_utc(std::chrono::year_month_day date) {
    if (!date.ok()) return {};
    const std::int64_t local =
        static_cast<std::int64_t>(std::chrono::sys_days(date).time_since_epoch().count()) * 86400;
    constexpr std::int64_t kStep = 1800;
    constexpr std::int64_t kReach = 27 * 3600;
    constexpr std::size_t kMaxOffsets = 2 * kReach / kStep + 4;
    DistinctSet<kMaxOffsets> offsets;
    for (std::int64_t at = local - kReach; at <= local + kReach; at += kStep) {
        SYSTEMTIME reading;
        std::int32_t offset = 0;
        bool dst = false;
        if (local_reading(at, reading, offset, dst)) offsets.insert(offset);
    }
    const auto want_year = static_cast<int>(date.year());
    const auto want_month = static_cast<unsigned>(date.month());
    const auto want_day = static_cast<unsigned>(date.day());
    DistinctSet<kMaxOffsets> instants;
    for (std::size_t i = 0; i < offsets.size; ++i) {
        const std::int64_t candidate = local - offsets.values[i];
        SYSTEMTIME got;
        std::int32_t offset = 0;
        bool dst = false;
        if (local_reading(candidate, got, offset, dst) && got.wYear == want_year &&
            got.wMonth == want_month && got.wDay == want_day && got.wHour == 0 &&
            got.wMinute == 0 && got.wSecond == 0)
            instants.insert(candidate);
    }
    if (instants.size == 0) return {};
    if (instants.size > 1) return {LocalMidnightKind::Twice, {}};
    return {LocalMidnightKind::Single,
            std::chrono::sys_seconds{std::chrono::seconds{instants.values[0]}}};
}

}  // namespace corvane
