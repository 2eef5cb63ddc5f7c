// Rebuilds the four filtered index lists from the filter inputs.
#pragma once

#include <optional>

#include "extract/datetime.h"
#include "main/model/display_zone.h"
#include "main/model/viewer_app.h"

namespace corvane {

// The earliest time a row may have to pass the time range `filter` at the
// moment `now`: none for "All time"; for "Today" the instant of the
// midnight in `zone` that began the current day there, or none when that
// midnight was skipped or occurred twice; for the "Last" ranges `now` less
// 7, 30, 90 or 365 days of seconds.
std::optional<UtcDateTime> time_filter_cutoff(TimeFilter filter, const UtcDateTime& now,
                                              const DisplayZone& zone);

// Replaces the contents of the four filtered lists with the indices of the
// rows that pass the browser set, the time range (cut off as of `now`) and
// the search text, in row order. Changes nothing else.
void refilter_rows(ViewerApp& app, const UtcDateTime& now);

// The same, as of the current time.
void refilter_rows(ViewerApp& app);

}  // namespace corvane
