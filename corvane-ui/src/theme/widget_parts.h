// Building blocks shared by the kit's widgets.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <span>
#include <string_view>

#include "theme/widgets.h"

namespace corvane {

// The size of `text` on one line in `font` drawn at `size`.
// The first byte of `text` for ImGui's begin/end calls, which read a null
// begin as "NUL-terminated": never null, also for an empty default view.
const char* text_begin(std::string_view text);

ImVec2 text_size(ImFont* font, float size, std::string_view text);

// The size of a run: widths added, the tallest part's height.
ImVec2 run_size(std::span<const TextPart> run);

// Draws a run from `pos`; parts are aligned on the bottom of the run's line.
void draw_run(ImDrawList* dl, ImVec2 pos, std::span<const TextPart> run);

// Draws `text` so that its line box is centred on `centre`.
void draw_text_centred(ImDrawList* dl, ImVec2 centre, const TextPart& part);

enum class Sense { Hover, Click };

// Takes exactly `size` from the layout at the cursor and senses it.
Response allocate(std::string_view id, ImVec2 size, Sense sense);

// Shows `text` as the tooltip while the pointer rests on the enabled widget
// (not while it is pressed).
void show_hover_text(const Response& r, std::string_view text);

// Inside BeginTooltip/EndTooltip: `text` wrapped at hover_wrap_width(), a
// word longer than a line broken inside it, so a tooltip of any length fits
// the window's width and needs only more lines.
void hover_text_lines(std::string_view text);

// The width hover texts wrap at: a readable line (about 70 characters of
// body text), never wider than the window minus the tooltip's padding.
float hover_wrap_width();

// Whether items drawn now are enabled (no BeginDisabled around them).
bool region_enabled();

}  // namespace corvane
