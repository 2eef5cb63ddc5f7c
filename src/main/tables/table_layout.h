// Layout decisions of the artifact tables that need no frame: row sizes,
// which rows are shaded, how tall the table is and how wide each column is
// drawn.
#pragma once

#include <cstddef>
#include <span>

#include "main/model/table_column.h"

namespace corvane {

inline constexpr float ROW_HEIGHT = 22;        // a body row, without the spacing below it
inline constexpr float HEADER_HEIGHT = 22;     // the header row
inline constexpr float MIN_BODY_HEIGHT = 200;  // a body that scrolls is never lower than this

// The distance from one body row to the next: the row and the theme's
// vertical item spacing. The row list is laid out (and clipped) on this pitch.
constexpr float row_pitch(float item_spacing_y) { return ROW_HEIGHT + item_spacing_y; }

// Whether list position `position` (0 for the first row) is shaded: the
// first, third, fifth ... rows are, at every scroll position.
constexpr bool row_shaded(std::size_t position) { return position % 2 == 0; }

// The table's height in a region `available` points high: the header and a
// body as tall as its `rows` when they fit; otherwise a body filling the
// region, but never lower than MIN_BODY_HEIGHT (nor taller than its rows).
float table_height(float available, std::size_t rows, float pitch);

// One column's width for this frame: `kept` is the width the table keeps
// for it from frame to frame (its own, or the one a drag gave it), `shown`
// the width it is drawn at.
struct ColumnFit {
    float kept = 0;
    float shown = 0;
};

// Fits the columns of `rules` into `room` points (the table's width less
// the spacing between and around its columns). `kept` holds each column's
// kept width from the last frame, or 0 and less before its first layout.
// Writes one entry per column to `out` (as long as `rules`):
// - an exact column is always its width;
// - a column of at least m keeps its width (the initial one at first), never
//   below m;
// - a remainder column that is last fills what the others leave; one that
//   is not starts with what the others leave and then keeps that width;
// - where the kept widths do not fit, the remainder column is drawn
//   narrower first, down to zero, then the columns of at least m from the
//   right, down to m; what still does not fit is cut at the table's edge.
// Giving way changes only `shown`: the kept widths come back when there is
// room again.
void fit_columns(std::span<const ColumnWidth> rules, std::span<const float> kept, float room,
                 std::span<ColumnFit> out);

// Whether a drag may change the column's width: not an exact column, and
// not a remainder column that is last (it always fills the rest).
bool column_resizable(std::span<const ColumnWidth> rules, std::size_t column);

}  // namespace corvane
