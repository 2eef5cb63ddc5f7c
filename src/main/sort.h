// Sorting of the filtered index lists by each table's SortState.
#pragma once

#include "viewer_app.h"

namespace corvane {

// Stable-sorts each of the four filtered lists by its table's SortState.
void sort_all_tables(ViewerApp& app);

// A click on the header of `key`: flips the direction when `key` is already
// sorted, else sorts by `key` in its first-click direction.
void apply_header_click(SortState& state, SortKey key);

}  // namespace corvane
