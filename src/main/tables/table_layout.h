// Layout decisions of the artifact tables that need no frame: row sizes,
// which rows are shaded, how tall the table is and how wide a column may be.
#pragma once

#include <cstddef>

#include "main/model/table_column.h"

namespace corvane {

inline constexpr float ROW_HEIGHT = 22;        // a body row, without the spacing below it
inline constexpr float HEADER_HEIGHT = 22;     // the header row
inline constexpr float MIN_BODY_HEIGHT = 200;  // the body is never lower than this

// The distance from one body row to the next: the row and the theme's
// vertical item spacing. The row list is laid out (and clipped) on this pitch.
constexpr float row_pitch(float item_spacing_y) { return ROW_HEIGHT + item_spacing_y; }

// Whether list position `position` (0 for the first row) is shaded: the
// first, third, fifth ... rows are, at every scroll position.
constexpr bool row_shaded(std::size_t position) { return position % 2 == 0; }

// The table's height in a region `available` points high: the header and a
// body as tall as its `rows` when they fit, else filling the region, but
// never a body lower than MIN_BODY_HEIGHT.
float table_height(float available, std::size_t rows, float pitch);

// The width a column must be set to before this frame's layout, given its
// current width, or none when it may stay. Only the columns with a lower
// bound are ever corrected; before the first layout (`current` <= 0) the
// table uses the initial widths.
struct WidthFix {
    bool needed = false;
    float width = 0;
};
WidthFix enforce_min_width(const ColumnWidth& rule, float current);

}  // namespace corvane
