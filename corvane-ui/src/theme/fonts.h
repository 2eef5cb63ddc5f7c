// The kit's fonts: installed once into the ImGui font atlas, then looked up
// by family and size.
//
// Families (in each, the first font that has a character draws it):
//   Proportional: "inter", "phosphor", the toolkit's default font, then the
//                 system fallback fonts that could be read.
//   Monospace:    "jetbrains-mono", the toolkit's default font.
//   Phosphor:     "phosphor" alone, for icon glyphs at a widget's own size.
// Dear ImGui bakes each size separately; the sizes below are the ones baked.
#pragma once

#include <imgui.h>

#include <span>
#include <string_view>

#include "theme/visuals.h"

namespace corvane {

inline constexpr float PROPORTIONAL_SIZES[] = {10, 11, 12, 12.5f, 13, 15, 16, 17, 20, 22};
inline constexpr float MONOSPACE_SIZES[] = {11, 12};
inline constexpr float PHOSPHOR_SIZES[] = {16, 20, 28, 30};

// The baked font of `family` at `size` in the current context; for a size
// that is not baked, the family's nearest one (draw it at `size` through
// ImDrawList::AddText). Before install_fonts, the context's default font.
ImFont* font(FontFamily family, float size);

// The font of a text style of TEXT_STYLES, or the default font for an
// unknown name.
ImFont* text_style_font(std::string_view name);

}  // namespace corvane
