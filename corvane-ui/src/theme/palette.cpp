/*
 * Defines the dark and light theme records as compile-time constants. make_palette joins each
 * theme's colours with the sizes, spacing and radii both share, and palette picks one by copy.
 */
#include "theme/palette.h"

namespace corvane {
namespace {

// Takes 0xRRGGBB and makes it opaque: 0x00B83D gives r 0x00, g 0xB8, b 0x3D, a 0xFF. With alpha
// 255 the bytes are already premultiplied.
constexpr Color32 rgb(std::uint32_t hex) {
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
            static_cast<std::uint8_t>(hex), 0xFF};
}

// Only the colours differ between themes, so each theme states just these and make_palette adds
// the rest.
struct ThemeColors {
    Color32 bg, panel, surface, border, border_strong, text, text_muted, text_faint;
    Color32 accent, accent_hover, accent_wash, red, amber, green, blue;
};

// Sizes, spacing steps and radii are shared by both themes.
constexpr Palette make_palette(const ThemeColors& c) {
    // Designated initializers must follow Palette's declaration order, so a new field goes here in
    // the same place as in the struct.
    return Palette{
        .bg = c.bg,
        .panel = c.panel,
        .surface = c.surface,
        .border = c.border,
        .border_strong = c.border_strong,
        .text = c.text,
        .text_muted = c.text_muted,
        .text_faint = c.text_faint,
        .accent = c.accent,
        .accent_hover = c.accent_hover,
        .accent_wash = c.accent_wash,
        .red = c.red,
        .amber = c.amber,
        .green = c.green,
        .blue = c.blue,
        .size_xs = 11,
        .size_sm = 12,
        .size_md = 13,
        .size_lg = 15,
        .size_xl = 17,
        .size_xxl = 22,
        .space_1 = 2,
        .space_2 = 4,
        .space_3 = 8,
        .space_4 = 12,
        .space_5 = 16,
        .space_6 = 24,
        .space_7 = 32,
        .radius_sm = 3,
        .radius_md = 6,
        .radius_lg = 6,
    };
}

// accent_wash is the accent at alpha 31 (dark) or 26 (light), premultiplied in
// linear light; the stored bytes are the result of that conversion.
constexpr Palette DARK = make_palette({
    .bg = rgb(0x0B0F0E),
    .panel = rgb(0x131814),
    .surface = rgb(0x1B221D),
    .border = rgb(0x2D3833),
    .border_strong = rgb(0x3B4742),
    .text = rgb(0xE8EDE9),
    .text_muted = rgb(0x92A096),
    .text_faint = rgb(0x5F6B65),
    .accent = rgb(0x00B83D),
    .accent_hover = rgb(0x00CF45),
    .accent_wash = {0x00, 0x44, 0x11, 0x1F},
    .red = rgb(0xE5484D),
    .amber = rgb(0xF5A623),
    .green = rgb(0x00B83D),
    .blue = rgb(0x4A7AFF),
});

// Same fields as DARK. In both themes accent and green share one value.
constexpr Palette LIGHT = make_palette({
    .bg = rgb(0xFAFBFA),
    .panel = rgb(0xFFFFFF),
    .surface = rgb(0xFFFFFF),
    .border = rgb(0xE1E4E2),
    .border_strong = rgb(0xC7CCC9),
    .text = rgb(0x11160F),
    .text_muted = rgb(0x5A645E),
    .text_faint = rgb(0x8B958F),
    .accent = rgb(0x00A632),
    .accent_hover = rgb(0x00BD3A),
    .accent_wash = {0x00, 0x38, 0x0B, 0x1A},
    .red = rgb(0xDC2F36),
    .amber = rgb(0xC77E1A),
    .green = rgb(0x00A632),
    .blue = rgb(0x2B5BD7),
});

}  // namespace

// Returns a copy of the constant record, so callers may change it without touching the theme.
Palette palette(bool light) { return light ? LIGHT : DARK; }

}  // namespace corvane
