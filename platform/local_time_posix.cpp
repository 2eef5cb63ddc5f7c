#include <array>
#include <ctime>
#include <limits>

#include "platform/local_time.h"

namespace corvane {
namespace {

bool to_time_t(std::int64_t seconds, std::time_t& out) {
    if constexpr (sizeof(std::time_t) < sizeof(std::int64_t)) {
        if (seconds < std::numeric_limits<std::time_t>::min() ||
            seconds > std::numeric_limits<std::time_t>::max())
            return false;
    }
    out = static_cast<std::time_t>(seconds);
    return true;
}

bool local_tm(std::int64_t seconds, std::tm& out) {
    std::time_t t;
    return to_time_t(seconds, t) && localtime_r(&t, &out) != nullptr;
}

// Whether the local reading at `seconds` is 00:00:00 on the given date.
bool is_local_midnight(std::int64_t seconds, const std::tm& want) {
    std::tm got{};
    return local_tm(seconds, got) && got.tm_year == want.tm_year && got.tm_mon == want.tm_mon &&
           got.tm_mday == want.tm_mday && got.tm_hour == 0 && got.tm_min == 0 && got.tm_sec == 0;
}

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

std::optional<LocalDateTime> to_local_time(std::chrono::sys_seconds t) {
    std::tm tm{};
    if (!local_tm(t.time_since_epoch().count(), tm)) return std::nullopt;
    LocalDateTime out;
    out.year = static_cast<std::int64_t>(tm.tm_year) + 1900;
    out.month = static_cast<std::uint32_t>(tm.tm_mon + 1);
    out.day = static_cast<std::uint32_t>(tm.tm_mday);
    out.hour = static_cast<std::uint32_t>(tm.tm_hour);
    out.minute = static_cast<std::uint32_t>(tm.tm_min);
    out.second = static_cast<std::uint32_t>(tm.tm_sec);
    out.utc_offset_seconds = static_cast<std::int32_t>(tm.tm_gmtoff);
    out.daylight_saving = tm.tm_isdst > 0;
    return out;
}

// Every instant t that reads as midnight satisfies t + offset(t) = L, where
// L is the midnight's local reading counted as if it were UTC. So the
// candidates are L - o for each offset o the zone uses near L, and each
// candidate is kept only if it really reads as that midnight.
//
// mktime alone cannot tell the cases apart: it returns one instant per
// tm_isdst guess and silently normalises a skipped time, and a zone that
// changes its standard offset (no daylight-saving flag involved) repeats
// midnight under one and the same tm_isdst. So the offsets come both from
// mktime's three guesses and from sampling the zone every half hour over
// the window in which any solution must lie (offsets stay within +-27 h).
LocalMidnight local_midnight_to_utc(std::chrono::year_month_day date) {
    if (!date.ok()) return {};
    const std::int64_t local =
        static_cast<std::int64_t>(std::chrono::sys_days(date).time_since_epoch().count()) * 86400;

    std::tm want{};
    want.tm_year = static_cast<int>(date.year()) - 1900;
    want.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    want.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));

    constexpr std::int64_t kStep = 1800;
    constexpr std::int64_t kReach = 27 * 3600;
    constexpr std::size_t kMaxOffsets = 2 * kReach / kStep + 4;
    DistinctSet<kMaxOffsets> offsets;
    for (int isdst : {-1, 0, 1}) {
        std::tm probe = want;
        probe.tm_isdst = isdst;
        const std::time_t t = std::mktime(&probe);
        // (time_t)-1 may be an error or a real instant; the check below
        // throws out a wrong candidate either way.
        offsets.insert(local - static_cast<std::int64_t>(t));
    }
    for (std::int64_t at = local - kReach; at <= local + kReach; at += kStep) {
        std::tm tm{};
        if (local_tm(at, tm)) offsets.insert(tm.tm_gmtoff);
    }

    DistinctSet<kMaxOffsets> instants;
    for (std::size_t i = 0; i < offsets.size; ++i) {
        const std::int64_t candidate = local - offsets.values[i];
        if (is_local_midnight(candidate, want)) instants.insert(candidate);
    }
    if (instants.size == 0) return {};
    if (instants.size > 1) return {LocalMidnightKind::Twice, {}};
    return {LocalMidnightKind::Single,
            std::chrono::sys_seconds{std::chrono::seconds{instants.values[0]}}};
}

}  // namespace corvane
