// What each table cell shows in this frame's theme. The cells themselves
// are decided by the model (main/model/cell_look.h, named by the artifacts'
// columns); this resolves their colours and fonts, and cells.h draws the
// result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "main/model/cell_look.h"
#include "theme/palette.h"
#include "theme/visuals.h"

namespace corvane {

// A cell as drawn: its look (main/model/cell_look.h) with the font family
// and the colour taken from the frame's Palette.
struct CellContent {
    std::string text;  // the whole text; drawing cuts it to the column
    FontFamily family = FontFamily::Proportional;
    float size = 12;
    Color32 color;
    CellSense sense = CellSense::None;
    std::string hover_text;  // the cell's own hover text; empty for none
};

// The palette colour of `tone`.
Color32 tone_color(const Palette& p, CellTone tone);

// `look` in the colours of `p`.
CellContent cell_content(const Palette& p, CellLook look);

// The part of `text` a row can show on its one line: everything before the
// first LF or CR, with each TAB as a blank. `cut` is set when a line break
// ended it early.
struct OneLine {
    std::string text;
    bool cut = false;
};
OneLine one_line(std::string_view text);

}  // namespace corvane
