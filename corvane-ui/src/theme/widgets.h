// The kit's styled widgets. Each draws into the current ImGui window, child
// or group (the "UI region") during the current frame, keeps no state and
// runs on the GUI thread only. Glyphs are text holding one icon code point
// (icons.h), always drawn in the "phosphor" family.
#pragma once

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "theme/palette.h"
#include "theme/visuals.h"

namespace corvane {

// What a widget reports about this frame's interaction.
struct Response {
    ImGuiID id = 0;
    ImVec2 min, max;       // the rectangle taken from the layout, screen points
    bool visible = false;  // not clipped away (only then was anything painted)
    bool enabled = true;   // the region was enabled when the widget was drawn
    bool hovered = false;  // the pointer is over it (never while disabled)
    bool held = false;     // being pressed
    bool clicked = false;  // a primary click ended on it this frame
};

// One piece of a text run: its own font and colour.
struct TextPart {
    std::string_view text;
    FontFamily family = FontFamily::Proportional;
    float size = 12;
    Color32 color;
};

// A button's frame and size. A field left empty takes the value of the
// button's interaction state (widget_visuals), which then changes with
// hovering and pressing; a given one is fixed in every state.
struct ButtonLook {
    std::optional<Color32> fill;
    std::optional<Stroke> outline;
    std::optional<float> corner_radius;
    ImVec2 min_size{0, 0};
};

// A button showing `text` (drawn as one run, centred) inside its frame: the
// text plus the theme's button padding, at least the theme's minimum
// interactive height and `look.min_size`. `id` names it among its siblings.
Response framed_button(const Palette& p, std::string_view id, std::span<const TextPart> text,
                       const ButtonLook& look);

// A toolkit label (a text item of the layout) in the part's font, size and
// colour. Draw it at a baked size (fonts.h) to get exactly that size.
void styled_label(const TextPart& part);

// The toolkit's plain button: the label at the "Button" text style in
// `text`, frame and fill by interaction state.
Response button(const Palette& p, std::string_view label);

// The glyph at 20 ("phosphor"), two spaces and the label at 15, all opaque
// black, on `accent` with an `accent` outline, radius 8, at least 220 x 44.
Response primary_button(const Palette& p, std::string_view glyph, std::string_view label);

// The label at size_sm in `accent` on `surface`, `border` outline, radius 14,
// at least 118 x 28.
Response secondary_button(const Palette& p, std::string_view label);

// The label at size_xs in opaque black on `accent`, `accent` outline,
// radius_sm, at least 56 x 22.
Response small_button(const Palette& p, std::string_view label);

// Only the glyph at 16 in `text`, no fill and no outline, radius_sm, at least
// 28 x 28; `hover_text` shows as its tooltip while the enabled button is
// hovered.
Response icon_toggle_button(const Palette& p, std::string_view glyph, std::string_view hover_text);

// A label at size_xs in `accent`, then a gap of space_2 below it.
void section_label(const Palette& p, std::string_view text);

// Takes 12 x 12, senses hovering only, paints a filled circle of radius 5 in
// `color` centred in it (nothing when clipped away).
void status_dot(Color32 color);

// The wordmark in a group of its own: the magnifying glass at `glyph_size`,
// 8 points, then "CORVANE" in `accent` and " RARUVIZIZ" in `text` at
// `text_size`, all vertically centred on one row.
void brand_header(const Palette& p, float text_size, float glyph_size);
void brand_wordmark(const Palette& p, float glyph_size, float text_size);

// One side-panel entry: 176 x 40 when expanded, 40 x 40 when collapsed.
// `count` shows as a red pill ("99+" above 99) unless absent or 0. A
// collapsed item shows `label` only as its tooltip. Disable the surrounding
// region (BeginDisabled) to show an unavailable entry.
Response sidebar_nav_item(const Palette& p, std::string_view glyph, std::string_view label,
                          bool selected, std::optional<std::uint32_t> count, bool expanded);

}  // namespace corvane
