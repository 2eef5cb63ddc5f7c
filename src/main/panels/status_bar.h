// The status bar: the strip along the bottom of the window, right of the side
// panel. A dot for the state of the data and the status text on the left, the
// theme switch and the version label on the right. It changes nothing: a
// click on the theme switch is returned to the frame, which flips the theme.
#pragma once

#include <string_view>

#include "platform/window_runner.h"
#include "theme/palette.h"

namespace corvane {

inline constexpr float STATUS_BAR_HEIGHT = 24.f;
inline constexpr const char* VERSION_LABEL = "v1.0.0";

// Blue while scanning, else green with rows, else muted.
Color32 status_dot_color(const Palette& p, bool scanning, bool has_data);

// The theme switch shows the theme a click turns on: the sun while dark,
// the moon while light.
struct ThemeSwitchLook {
    const char* glyph;
    const char* hover_text;
};
ThemeSwitchLook theme_switch_look(bool dark);

// Draws the bar along the bottom edge from `left` to the window's right edge;
// returns true when the theme switch was clicked in this frame.
bool draw_status_bar(UiContext& ui, const Palette& p, std::string_view status, bool scanning,
                     bool has_data, bool dark, float left);

}  // namespace corvane
