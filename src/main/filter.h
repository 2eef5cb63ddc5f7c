// Rebuilds the four filtered index lists from the filter inputs.
#pragma once

#include "viewer_app.h"

namespace corvane {

// Replaces the contents of the four filtered lists with the indices of the
// rows that pass the search text, time range and browser set, in row order.
// Changes nothing else.
void refilter_rows(ViewerApp& app);

}  // namespace corvane
