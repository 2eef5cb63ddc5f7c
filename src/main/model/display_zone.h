// The zone the tables and the CSV export show times in. The About window's
// picker chooses it; until a zone is chosen (or when the empty id, "System
// local", is chosen) it is the operating system's zone, exactly as
// to_local_time gives it. The time filter's "Today" never uses it: it always
// follows the operating system's zone.
//
// GUI thread only: the zone is set and read by the frame.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "extract/datetime.h"
#include "platform/local_time.h"

namespace corvane {

// Chooses the display zone by its zone id ("Europe/Paris", "UTC"). The empty
// id chooses the operating system's zone; an id the zone rules do not know
// chooses UTC, the zone the picker names for it.
void set_display_timezone(std::string_view zone_id);

// The chosen zone id, empty while the operating system's zone is in use.
const std::string& display_timezone();

// `t` as a wall-clock reading in the display zone, to the second (the
// fraction dropped), with the offset in force at `t`. None when the zone
// rules cannot cover that instant.
std::optional<LocalDateTime> to_display_time(const UtcDateTime& t);

}  // namespace corvane
