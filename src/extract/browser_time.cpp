/*
 * Converts browser time stamps to UtcDateTime: each converter splits its count into whole seconds
 * and a sub-second part, turns the seconds into a day number and second of day, and leaves the
 * range check to make_time. Chromium stamps are first moved from the 1601 epoch to 1970.
 */
#include "extract/browser_time.h"

#include <charconv>

namespace corvane {
namespace {

constexpr std::int64_t kLastDay = days_from_civil(262142, 12, 31);
constexpr std::int64_t kFirstDay = days_from_civil(-262143, 1, 1);
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kMicrosPerSecond = 1'000'000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kChromiumEpochOffset = 11'644'473'600;

static_assert(days_from_civil(1970, 1, 1) == 0);
static_assert(days_from_civil(1601, 1, 1) * kSecondsPerDay == -kChromiumEpochOffset);

// Division rounding towards minus infinity, for a positive divisor.
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    // Example: floor_div(-1, 86400) is 0 - 1 = -1, where plain division would give day 0.
    return a / b - (a % b < 0 ? 1 : 0);
}

std::optional<UtcDateTime> make_time(std::int64_t day, std::int64_t second_of_day,
                                     std::int64_t nanosecond) {
    // Callers pass a second of day in 0..86399 and a nanosecond below 1e9, so only the day needs
    // checking before the casts.
    if (day < kFirstDay || day > kLastDay) return std::nullopt;
    return UtcDateTime{std::chrono::sys_days{std::chrono::days{day}},
                       static_cast<std::uint32_t>(second_of_day),
                       static_cast<std::uint32_t>(nanosecond)};
}

}  // namespace

std::optional<UtcDateTime> chromium_time(std::int64_t t) {
    if (t <= 0) return std::nullopt;
    // Example: t = 11644473601500000 gives second 1 and 500000000 ns on day 0 (1970-01-01); stamps
    // before 1970 give negative seconds, hence floor_div.
    const std::int64_t seconds = t / kMicrosPerSecond - kChromiumEpochOffset;
    const std::int64_t day = floor_div(seconds, kSecondsPerDay);
    return make_time(day, seconds - day * kSecondsPerDay, (t % kMicrosPerSecond) * 1000);
}

std::optional<UtcDateTime> prtime(std::int64_t t) {
    if (t <= 0) return std::nullopt;
    // t is positive here, so plain division and remainder already give a non-negative second of
    // day.
    const std::int64_t seconds = t / kMicrosPerSecond;
    return make_time(seconds / kSecondsPerDay, seconds % kSecondsPerDay,
                     (t % kMicrosPerSecond) * 1000);
}

std::optional<UtcDateTime> unix_millis_time(std::int64_t ms) {
    // Written without seconds * 1000, which overflows near INT64_MIN.
    std::int64_t millis = ms % 1000;
    std::int64_t seconds = ms / 1000;
    // Example: ms = -1 becomes second -1 and millis 999, that is day -1 at second 86399 with
    // 999000000 ns.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    const std::int64_t day = floor_div(seconds, kSecondsPerDay);
    return make_time(day, seconds - day * kSecondsPerDay, millis * 1'000'000);
}

std::optional<std::int64_t> parse_chromium_timestamp(std::string_view text) {
    // from_chars takes a leading "-" but not "+"; after the optional sign a
    // digit must follow, so "+-1" and "--1" fail.
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    // text is non-empty here; a "+" is skipped by hand and a "-" left for from_chars.
    const char* first = text.front() == '+' ? text.data() + 1 : text.data();
    const char* last = text.data() + text.size();
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) return std::nullopt;
    return value;
}

}  // namespace corvane
