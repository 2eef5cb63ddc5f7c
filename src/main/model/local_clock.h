// The viewer's UTC date-times in the local time zone.
#pragma once

#include <optional>

#include "extract/datetime.h"
#include "platform/local_time.h"

namespace corvane {

// `t` as local time under the offset in force at `t`, to the second (the
// fraction is dropped, not rounded). None when the zone information cannot
// cover that instant.
std::optional<LocalDateTime> to_local_time(const UtcDateTime& t);

}  // namespace corvane
