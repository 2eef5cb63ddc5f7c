// The code points baked into the font atlas.
#pragma once

#include <imgui.h>

namespace corvane {

// What the text fonts bake before any text asks for more: Basic Latin,
// Latin-1, general punctuation and the symbols the UI's own texts draw;
// every other character is baked when a text holds it (fonts.h). Zero-ended
// pairs, as ImGui takes them. The Private Use Area is left out on purpose:
// Inter has glyphs of its own there that would shadow the icons.
const ImWchar* text_ranges();

// The icon font: only the icons in use (icons.h), each as a one-point range.
// The whole icon set at every size would make the atlas some 64 MB.
const ImWchar* icon_ranges();

}  // namespace corvane
