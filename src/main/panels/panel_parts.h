// Small drawing pieces the main window's panels share: the fixed panel
// windows they are placed in, spaces on top of the item spacing, labels at a
// baked size, hover texts and the hairline separator. GUI thread only.
#pragma once

#include <imgui.h>

#include <string_view>

#include "theme/palette.h"
#include "theme/visuals.h"
#include "theme/widgets.h"

namespace corvane {

// One of the window's fixed panels: an undecorated ImGui window at `pos` of
// `size` (screen points), filled with `fill`, square, without border, with
// `padding` inside. `scrolls` lets the content scroll when it does not fit.
// Call end_panel after it whatever it returns.
struct PanelFrame {
    const char* id;
    ImVec2 pos, size, padding;
    Color32 fill;
    bool scrolls = false;
};
bool begin_panel(const PanelFrame& frame);
void end_panel();

// The window's work area (the viewport minus any platform decoration).
ImVec2 work_pos();
ImVec2 work_size();

// `points` of space below the last item, on top of the item spacing.
void add_space(float points);

// Places the next item on the same row, `points` beyond the item spacing.
void same_line_space(float points);

// A label of `text` at `size` in `color` (a baked size: see theme/fonts.h).
void text_label(std::string_view text, float size, Color32 color,
                FontFamily family = FontFamily::Proportional);

// The width `text` takes as a label at `size`.
float text_width(std::string_view text, float size, FontFamily family = FontFamily::Proportional);

// The height of one line of text at `size`.
float text_height(float size, FontFamily family = FontFamily::Proportional);

// Adds `text` to the tooltip while the pointer rests on the enabled item of
// `r` (after any text the widget itself shows there).
void add_hover_text(const Response& r, std::string_view text);

// The toolkit's standard horizontal separator: `height` points taken from the
// layout with a 1-point `border` line across the middle.
void separator_line(const Palette& p, float width, float height = 6.f);

}  // namespace corvane
