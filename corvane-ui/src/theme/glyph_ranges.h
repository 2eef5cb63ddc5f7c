// The code points baked into the font atlas.
#pragma once

#include <imgui.h>

namespace corvane {

// Text fonts: Latin, Latin Extended, Greek, Cyrillic and general punctuation
// (browser titles carry them), plus the symbols the UI draws. Zero-ended
// pairs, as ImGui takes them. The Private Use Area is left out on purpose:
// Inter has glyphs of its own there that would shadow the icons.
const ImWchar* text_ranges();

// The icon font: only the icons in use (icons.h), each as a one-point range.
// The whole icon set at every size would make the atlas some 64 MB.
const ImWchar* icon_ranges();

}  // namespace corvane
