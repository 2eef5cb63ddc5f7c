// Drawing the table cells: one label per cell, on one line, cut at the
// column's right edge with "…" and shown whole in a tooltip only when cut.
// Call inside a table cell (between TableSetColumnIndex and the next cell);
// the label is centred vertically in the current row.
#pragma once

#include <string_view>

#include "main/tables/cell_content.h"

namespace corvane {

// What happened to a drawn label this frame.
struct LabelResult {
    bool hovered = false;
    bool clicked = false;  // a primary click on a label that senses clicks
    bool cut = false;      // it did not fit on its line and was shortened
};

// One label in the current cell: `text` in the font, size and colour given,
// cut to the column. While hovered, a tooltip shows the whole text when it
// was cut, and `hover_text` when not empty (both when both apply). The id
// comes from the label's place in the ID stack, never from its text.
// `width`, when not negative, is the room it is cut to instead of the
// region's remaining width.
LabelResult row_label(std::string_view text, FontFamily family, float size, Color32 color,
                      bool senses_clicks, std::string_view hover_text, float width = -1);

// Draws `cell`; a primary click on a link cell hands exactly its stored
// text to the URL opener, which ignores anything but http and https.
void draw_cell(const CellContent& cell);

}  // namespace corvane
