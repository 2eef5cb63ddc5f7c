#include "main/model/display_zone.h"

#include "main/model/local_clock.h"
#include "main/model/zone_offsets.h"

namespace corvane {
namespace {

struct DisplayZone {
    std::string id;                      // as chosen; empty: the operating system's zone
    std::optional<ZoneOffsets> offsets;  // the zone's rules; none with an empty id
};

DisplayZone& current() {
    static DisplayZone zone;
    return zone;
}

}  // namespace

void set_display_timezone(std::string_view zone_id) {
    DisplayZone& zone = current();
    if (zone.id == zone_id && (zone_id.empty() || zone.offsets)) return;
    zone.id = std::string(zone_id);
    zone.offsets.reset();
    if (!zone_id.empty()) zone.offsets.emplace(zone_id);
}

const std::string& display_timezone() { return current().id; }

std::optional<LocalDateTime> to_display_time(const UtcDateTime& t) {
    DisplayZone& zone = current();
    if (zone.id.empty()) return to_local_time(t);
    // One reading of the rules per span between transitions, not per time.
    return zone.offsets->reading(t);
}

}  // namespace corvane
