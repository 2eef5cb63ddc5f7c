// Small drawing pieces shared by the About window's sections.
#pragma once

#include <imgui.h>

#include <string_view>

#include "theme/palette.h"
#include "theme/widgets.h"

namespace corvane::about_parts {

inline constexpr Color32 BLACK{0, 0, 0, 255};
inline constexpr Color32 DARK_GREEN{6, 24, 5, 255};

// A vertical gap of `points` below what was drawn last.
void gap(float points);

// A label in the proportional font at `size` in `color`, on one line.
void label(std::string_view text, float size, Color32 color);

// The same, wrapping at the region's right edge.
void wrapped(std::string_view text, float size, Color32 color);

// A button on `accent`, noted under `name` (item_rects.h), with an `accent` outline and a fixed
// text colour, drawn disabled (and ignoring clicks) unless `enabled`.
Response accent_button(const Palette& p, std::string_view name, std::string_view text,
                       Color32 text_color, float size, float radius, ImVec2 min_size,
                       bool enabled = true);

// The table's most common form: black text at size_sm, radius_sm, 120 x 28.
Response plain_accent_button(const Palette& p, std::string_view name, std::string_view text);

}  // namespace corvane::about_parts
