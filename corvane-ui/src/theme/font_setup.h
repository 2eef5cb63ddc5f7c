// The parts of install_fonts that tests drive directly.
#pragma once

#include <span>

struct ImGuiContext;

namespace corvane {

// A font of the operating system added as a last fallback when its file can
// be read.
struct SystemFont {
    const char* name;  // the font data's name in the family lists
    const char* path;
};

// The system fallback fonts of this platform, in the order they are tried.
std::span<const SystemFont> system_fonts();

// install_fonts with the given fallback fonts instead of system_fonts().
// Unreadable ones are skipped silently.
void install_fonts_with(ImGuiContext* ctx, std::span<const SystemFont> fallbacks);

}  // namespace corvane
