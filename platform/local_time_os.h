// What each system's local time file gives the portable one
// (local_time.cpp): the reading of the system's zone at one second. The
// midnight search and the conversions around it are the same everywhere and
// live in the portable file.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/local_time.h"

namespace corvane::local_time_os {

// The system zone's reading at whole second `s` since 1970-01-01 UTC, or
// none where the system cannot convert it.
std::optional<ClockReading> reading_at(std::int64_t s);

}  // namespace corvane::local_time_os
