// The parts of install_fonts that tests drive directly.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/system_fonts.h"

struct ImGuiContext;

namespace corvane {

// A font of the operating system added as a fallback when its file can be
// read.
struct SystemFont {
    const char* name;  // the font data's name in the family lists
    const char* path;
};

// The fixed system fallback fonts of this platform, in the order they are
// tried.
std::span<const SystemFont> system_fonts();

// Where the atlas looks for a character no font of a family has: faces to
// open and check, best first (platform/system_fonts.h).
using FallbackLookup = std::function<std::vector<FontFace>(char32_t)>;

// install_fonts with the given fixed fallback fonts and system lookup
// instead of the platform's. Unreadable ones are skipped silently.
void install_fonts_with(ImGuiContext* ctx, std::span<const SystemFont> fallbacks,
                        FallbackLookup lookup = {});

}  // namespace corvane
