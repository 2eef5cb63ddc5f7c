#include "main/model/zone_offsets.h"

#include <unicode/ucal.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "main/model/display_zone.h"

namespace corvane {
namespace {

// The zone rules take milliseconds as a double, exact up to 2^53 ms
// (beyond year 285,000): enough for every date a row can hold.
constexpr std::int64_t kMaxSeconds = (std::int64_t{1} << 53) / 1000;

// A calendar on `id`'s rules, or on UTC's when the rules do not know `id`.
UCalendar* open_zone(std::string_view id) {
    std::u16string wide(id.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(wide.data()), static_cast<int32_t>(wide.size()), &length,
                  id.data(), static_cast<int32_t>(id.size()), &status);
    UChar canonical[128];
    UBool system_id = false;
    if (U_SUCCESS(status)) {
        ucal_getCanonicalTimeZoneID(reinterpret_cast<const UChar*>(wide.data()), length, canonical,
                                    128, &system_id, &status);
    }
    if (U_FAILURE(status) || !system_id) {
        wide = u"UTC";
        length = 3;
    }
    status = U_ZERO_ERROR;
    UCalendar* cal =
        ucal_open(reinterpret_cast<const UChar*>(wide.data()), length, "", UCAL_GREGORIAN, &status);
    return U_FAILURE(status) ? nullptr : cal;
}

// The first whole second at or after `ms` milliseconds.
std::int64_t second_at_or_after(UDate ms) {
    return static_cast<std::int64_t>(std::ceil(ms / 1000.0));
}

}  // namespace

void ZoneOffsets::Closer::operator()(void* calendar) const {
    ucal_close(static_cast<UCalendar*>(calendar));
}

ZoneOffsets::ZoneOffsets(std::string_view zone_id) : calendar_(open_zone(zone_id)) {}
ZoneOffsets::~ZoneOffsets() = default;
ZoneOffsets::ZoneOffsets(ZoneOffsets&&) noexcept = default;
ZoneOffsets& ZoneOffsets::operator=(ZoneOffsets&&) noexcept = default;

// The offset at `seconds` and the span around it in which no transition
// changes it: from the transition at or before it to the next one.
std::optional<ZoneOffsets::Span> ZoneOffsets::read_span(std::int64_t seconds) {
    auto* cal = static_cast<UCalendar*>(calendar_.get());
    if (!cal) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const UDate at = static_cast<UDate>(seconds) * 1000.0;
    ucal_setMillis(cal, at, &status);
    const int32_t raw = ucal_get(cal, UCAL_ZONE_OFFSET, &status);
    const int32_t dst = ucal_get(cal, UCAL_DST_OFFSET, &status);
    if (U_FAILURE(status)) return std::nullopt;
    Span span{seconds, seconds + 1, (raw + dst) / 1000, dst != 0};
    UDate when = 0;
    ucal_setMillis(cal, at, &status);
    if (ucal_getTimeZoneTransitionDate(cal, UCAL_TZ_TRANSITION_PREVIOUS_INCLUSIVE, &when,
                                       &status) &&
        U_SUCCESS(status))
        span.begin = std::max(-kMaxSeconds, second_at_or_after(when));
    else
        span.begin = -kMaxSeconds;
    status = U_ZERO_ERROR;
    ucal_setMillis(cal, at, &status);
    if (ucal_getTimeZoneTransitionDate(cal, UCAL_TZ_TRANSITION_NEXT, &when, &status) &&
        U_SUCCESS(status))
        span.end = std::min(kMaxSeconds + 1, second_at_or_after(when));
    else
        span.end = kMaxSeconds + 1;
    // A span that does not hold `seconds` (the rules disagree with
    // themselves) is kept to that second alone.
    if (span.begin > seconds || span.end <= seconds) span.begin = seconds, span.end = seconds + 1;
    return span;
}

std::optional<ClockReading> ZoneOffsets::reading(const UtcDateTime& t) {
    return reading_at(unix_seconds(t));
}

std::optional<ClockReading> ZoneOffsets::reading_at(std::int64_t seconds) {
    if (seconds > kMaxSeconds || seconds < -kMaxSeconds) return std::nullopt;
    auto holds = [seconds](const Span& s) { return s.begin <= seconds && seconds < s.end; };
    const Span* found = nullptr;
    if (last_ < spans_.size() && holds(spans_[last_])) {
        found = &spans_[last_];
    } else {
        auto it = std::upper_bound(spans_.begin(), spans_.end(), seconds,
                                   [](std::int64_t s, const Span& span) { return s < span.begin; });
        if (it != spans_.begin() && holds(*std::prev(it))) {
            found = &*std::prev(it);
        } else {
            std::optional<Span> span = read_span(seconds);
            if (!span) return std::nullopt;
            // Kept disjoint from its neighbours, whatever the rules say.
            if (it != spans_.begin()) span->begin = std::max(span->begin, std::prev(it)->end);
            if (it != spans_.end()) span->end = std::min(span->end, it->begin);
            it = spans_.insert(it, *span);
            found = &*it;
        }
        last_ = static_cast<std::size_t>(found - spans_.data());
    }
    ClockReading out = utc_reading(utc_from_unix(seconds + found->offset));
    out.utc_offset_seconds = found->offset;
    out.daylight_saving = found->dst;
    return out;
}

}  // namespace corvane
