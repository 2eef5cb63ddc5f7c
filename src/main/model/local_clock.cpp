#include "main/model/local_clock.h"

#include <cstdint>
#include <limits>

namespace corvane {

std::optional<LocalDateTime> to_local_time(const UtcDateTime& t) {
    // Guards the seconds count below against overflow; such dates lie far
    // beyond what the C library can convert anyway.
    constexpr std::int64_t kMaxDays = std::numeric_limits<std::int64_t>::max() / 86400 - 1;
    const std::int64_t days = t.date.time_since_epoch().count();
    if (days > kMaxDays || days < -kMaxDays) return std::nullopt;
    return to_local_time(std::chrono::sys_seconds{std::chrono::seconds{unix_seconds(t)}});
}

}  // namespace corvane
