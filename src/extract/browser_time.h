// Browser time stamps as UTC date-times.
//
// Every conversion gives none for a date after 31 December 262142, the last
// day the viewer can show; the browser formats themselves allow later ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "extract/datetime.h"

namespace corvane {

// Chromium-family time stamp: microseconds since 1601-01-01 00:00:00 UTC.
// None for t <= 0 (the browsers write 0 for "never").
std::optional<UtcDateTime> chromium_time(std::int64_t t);

// Firefox-family PRTime: microseconds since 1970-01-01 00:00:00 UTC.
// None for t <= 0.
std::optional<UtcDateTime> prtime(std::int64_t t);

// Milliseconds since 1970-01-01 00:00:00 UTC, negative ones before 1970 (the
// add-on install dates of extensions.json). None outside the years -262143
// to 262142.
std::optional<UtcDateTime> unix_millis_time(std::int64_t ms);

// A Chromium time stamp written in JSON as a string: an optional single "+"
// or "-", then one or more ASCII digits, the whole fitting a signed 64-bit
// integer. None for anything else (empty, a sign alone, spaces, overflow).
std::optional<std::int64_t> parse_chromium_timestamp(std::string_view text);

}  // namespace corvane
