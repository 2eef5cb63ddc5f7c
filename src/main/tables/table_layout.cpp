/*
 * Computes the table height and the column widths from numbers alone, without ImGui. fit_columns
 * runs three passes: fixed and at-least widths, then remainder widths, then shrinking at-least
 * columns from the right while the total is too wide.
 */
#include "main/tables/table_layout.h"

#include <algorithm>

namespace corvane {

float table_height(float available, std::size_t rows, float pitch) {
    const float all_rows = static_cast<float>(rows) * pitch;
    // For example, available 500, 10 rows and pitch 26 give 260 + 22 = 282. Available 150 and 100
    // rows give a 200 body, for 222 in total, which is taller than the region.
    const float body = std::min(all_rows, std::max(MIN_BODY_HEIGHT, available - HEADER_HEIGHT));
    return HEADER_HEIGHT + body;
}

bool column_resizable(std::span<const ColumnWidth> rules, std::size_t column) {
    switch (rules[column].kind) {
        case WidthKind::Exact:
            return false;
        case WidthKind::AtLeast:
            return true;
        case WidthKind::Remainder:
            break;
    }
    // A remainder column can be resized only when it is not the last column.
    return column + 1 < rules.size();
}

void fit_columns(std::span<const ColumnWidth> rules, std::span<const float> kept, float room,
                 std::span<ColumnFit> out) {
    const std::size_t n = rules.size();
    // The kept widths, with a remainder column's left open.
    float fixed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const ColumnWidth& r = rules[i];
        float w = 0;
        if (r.kind == WidthKind::Exact)
            w = r.width;
        else if (r.kind == WidthKind::AtLeast)
            w = std::max(kept[i] > 0 ? kept[i] : r.width, r.min_width);
        out[i] = {w, w};
        fixed += w;
    }
    // What the non-remainder columns leave, never negative.
    const float left = std::max(0.f, room - fixed);
    float total = fixed;
    for (std::size_t i = 0; i < n; ++i) {
        if (rules[i].kind != WidthKind::Remainder) continue;
        const bool last = i + 1 == n;
        // A last remainder column always takes what is left; a non-last one takes its kept width
        // once it has one. For example, kept 200 with 150 left is drawn at 150 but keeps 200.
        const float k = last || kept[i] <= 0 ? left : kept[i];
        out[i] = {k, std::min(k, left)};
        total += out[i].shown;
    }
    // Still too wide: the columns of at least m give way, rightmost first.
    for (std::size_t i = n; i-- > 0 && total > room;) {
        if (rules[i].kind != WidthKind::AtLeast) continue;
        // Limited both by the overflow and by the column's slack above its minimum. For example, a
        // total of 700 in room 600, with a column shown at 150 and a minimum of 80, cuts 70.
        const float cut = std::min(total - room, out[i].shown - rules[i].min_width);
        if (cut <= 0) continue;
        out[i].shown -= cut;
        total -= cut;
    }
}

}  // namespace corvane
