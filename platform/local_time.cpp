// The midnight search, the same on every system, over a zone's readings;
// the system zone's own readings come from local_time_os.h.
#include "platform/local_time.h"

#include <array>

#include "platform/local_time_os.h"

namespace corvane {
namespace {

// Small set of distinct values without allocation.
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

std::optional<ClockReading> system_zone_reading(std::chrono::sys_seconds t) {
    return local_time_os::reading_at(t.time_since_epoch().count());
}

// Every instant t that reads as midnight satisfies t + offset(t) = L, where L
// is the midnight's reading counted as if it were UTC. The candidates are
// L - o for each offset o the zone uses within the window any solution lies
// in (offsets stay within +-27 h), sampled every half hour; each is kept
// only if it really reads as that midnight. Sampling rather than asking the
// system to convert back finds both instants of a midnight that occurred
// twice under one and the same daylight-saving flag (a zone that changed
// its standard offset), which a back conversion would hide.
Midnight midnight_to_utc(std::chrono::year_month_day date, const ReadingAt& reading_at) {
    if (!date.ok()) return {};
    const std::int64_t local =
        static_cast<std::int64_t>(std::chrono::sys_days(date).time_since_epoch().count()) * 86400;
    constexpr std::int64_t kStep = 1800;
    constexpr std::int64_t kReach = 27 * 3600;
    constexpr std::size_t kMaxOffsets = 2 * kReach / kStep + 4;
    DistinctSet<kMaxOffsets> offsets;
    for (std::int64_t at = local - kReach; at <= local + kReach; at += kStep)
        if (const std::optional<ClockReading> r = reading_at(at))
            offsets.insert(r->utc_offset_seconds);

    const auto want_year = static_cast<std::int64_t>(static_cast<int>(date.year()));
    const auto want_month = static_cast<unsigned>(date.month());
    const auto want_day = static_cast<unsigned>(date.day());
    DistinctSet<kMaxOffsets> instants;
    for (std::size_t i = 0; i < offsets.size; ++i) {
        const std::int64_t candidate = local - offsets.values[i];
        const std::optional<ClockReading> got = reading_at(candidate);
        if (got && got->year == want_year && got->month == want_month && got->day == want_day &&
            got->hour == 0 && got->minute == 0 && got->second == 0)
            instants.insert(candidate);
    }
    if (instants.size == 0) return {};
    if (instants.size > 1) return {MidnightKind::Twice, {}};
    return {MidnightKind::Single,
            std::chrono::sys_seconds{std::chrono::seconds{instants.values[0]}}};
}

Midnight system_zone_midnight(std::chrono::year_month_day date) {
    return midnight_to_utc(date, local_time_os::reading_at);
}

}  // namespace corvane
