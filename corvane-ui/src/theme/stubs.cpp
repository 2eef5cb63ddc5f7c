// Interim bodies, replaced one by one by the real theme code.
#include <imgui.h>

#include "app_icon.h"
#include "palette.h"
#include "theme.h"

namespace corvane {

// The flag is ignored: only bg, text and accent are set, and every other palette colour keeps its
// value-initialised state.
Palette palette(bool) {
    Palette p{};
    p.bg = {0x0B, 0x0F, 0x0E, 0xFF};
    p.text = {0xE8, 0xED, 0xE9, 0xFF};
    p.accent = {0x00, 0xB8, 0x3D, 0xFF};
    return p;
}
void apply_theme(ImGuiContext*, bool light) {
    if (light) ImGui::StyleColorsLight(); else ImGui::StyleColorsDark();
}
void install_fonts(ImGuiContext*) {}
bool load_theme_choice(const KeyValueStorage*) { return false; }
void save_theme_choice(KeyValueStorage*, bool) {}
IconImage render_app_icon() {
    // A 256 x 256 RGBA image, zero-filled, so red and blue stay 0.
    IconImage icon{256, 256, std::vector<std::uint8_t>(256 * 256 * 4, 0)};
    for (std::size_t i = 0; i < icon.rgba.size(); i += 4) {
        // Each pixel's green byte matches the green byte of accent in palette, and its alpha is
        // made opaque.
        icon.rgba[i + 1] = 0xB8;
        icon.rgba[i + 3] = 0xFF;
    }
    return icon;
}

}  // namespace corvane
