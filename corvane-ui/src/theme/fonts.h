// The kit's fonts: installed once into the ImGui font atlas, looked up by
// family and size, and given more characters as the texts to draw need them.
//
// Families (in each, the first font that has a character draws it):
//   Proportional: "inter", "phosphor", the toolkit's default font,
//                 "jetbrains-mono" (for the symbols Inter lacks), then the
//                 system fallback fonts.
//   Monospace:    "jetbrains-mono", the toolkit's default font, "inter"
//                 (for the symbols JetBrains Mono lacks), then the same
//                 system fallback fonts (URLs carry every script).
//   Phosphor:     "phosphor" alone, for icon glyphs at a widget's own size.
// The system fallback fonts are "segoe-ui" and "segoe-ui-symbol" when they
// could be read, then the fonts the system finds for characters none of
// those has (platform/system_fonts.h), added as they are needed.
//
// Dear ImGui bakes each size separately; the sizes below are the ones baked,
// in points. The atlas is baked at the display's scale (pixels per point,
// io.DisplayFramebufferScale) and its fonts are measured in points, so
// layout code never sees the scale.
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

// Asks for the glyphs of `code_points` in the current context's atlas: each
// one not decided before is given to the first font of each family that has
// it (a system font found for it is added to the families), or, when none
// has it, left to ImGui's missing glyph. Only records: the atlas changes in
// refresh_font_atlas. Returns true when a rebuild is now due (ask for a
// frame). Code points above U+FFFF are always the missing glyph: this
// toolkit build draws 16-bit characters only.
bool want_glyphs(std::span<const char32_t> code_points);

// Between frames (never between NewFrame and Render): rebuilds the atlas
// when glyphs are waiting or the display's scale changed since it was
// baked. ImFont pointers stay valid. Returns true when it rebuilt; the
// atlas's texture id is then null and the renderer must upload it again.
bool refresh_font_atlas(ImGuiContext* ctx);

}  // namespace corvane
