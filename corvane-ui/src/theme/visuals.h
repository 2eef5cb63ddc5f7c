// The theme's widget visuals, spacing and text styles: the parts of the look
// that Dear ImGui's style has no place for. apply_theme maps what it can onto
// ImGuiStyle; the kit's widgets read the rest from here.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "theme/palette.h"

namespace corvane {

// The interaction states a widget is drawn in.
enum class WidgetState {
    NonInteractive,  // labels, separators, frames
    Inactive,        // idle controls
    Hovered,
    Active,  // being pressed or dragged
    Open,    // an open combo box or menu
};

struct Stroke {
    float width = 0;
    Color32 color;
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

// How a widget looks in one state. Radii apply to all four corners; frames
// never grow beyond their widget (expansion 0).
struct WidgetVisuals {
    float corner_radius = 0;
    Stroke bg_stroke;      // frame outline
    Stroke fg_stroke;      // marks and icons drawn by widgets (not their text)
    Color32 bg_fill;       // background fill
    Color32 weak_bg_fill;  // fill of buttons that have none of their own
    float expansion = 0;
    friend bool operator==(const WidgetVisuals&, const WidgetVisuals&) = default;
};

// The visuals of `state` in the theme of `p`. Pure.
WidgetVisuals widget_visuals(const Palette& p, WidgetState state);

// Spacing of the theme, in points; the same in both themes.
struct ThemeSpacing {
    float item_spacing_x = 8, item_spacing_y = 4;
    float button_padding_x = 12, button_padding_y = 4;  // inside buttons, around the text
    float popup_margin = 4;                             // inside menus and popups, each side
    float interact_min_width = 0, interact_min_height = 28;
    float indent = 16;
};
inline constexpr ThemeSpacing THEME_SPACING{};

enum class FontFamily { Proportional, Monospace, Phosphor };

// One entry of the kit's table of text styles.
struct TextStyle {
    std::string_view name;
    float size;
    FontFamily family;
};

// Exactly these eight, the same in both themes. The first five are the
// toolkit-level styles; "Caption", "Section" and "Title" are the kit's named
// ones.
inline constexpr std::array<TextStyle, 8> TEXT_STYLES{{
    {"Small", 11, FontFamily::Proportional},
    {"Body", 12, FontFamily::Proportional},
    {"Monospace", 12, FontFamily::Monospace},
    {"Button", 13, FontFamily::Proportional},
    {"Heading", 17, FontFamily::Proportional},
    {"Caption", 11, FontFamily::Proportional},
    {"Section", 15, FontFamily::Proportional},
    {"Title", 22, FontFamily::Proportional},
}};

// The text style called `name` (exact, case-sensitive), or none.
std::optional<TextStyle> text_style(std::string_view name);

}  // namespace corvane
