// The colour and size record of one theme. Built fresh by `palette` for every
// frame and passed by reference; it owns nothing.
#pragma once

#include <cstdint>

namespace corvane {

// Four bytes red, green, blue, alpha, with premultiplied alpha.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};

struct Palette {
    Color32 bg, panel, surface, border, border_strong;
    Color32 text, text_muted, text_faint;
    Color32 accent, accent_hover, accent_wash;
    Color32 red, amber, green, blue;
    float size_xs, size_sm, size_md, size_lg, size_xl, size_xxl;
    float space_1, space_2, space_3, space_4, space_5, space_6, space_7;
    float radius_sm, radius_md, radius_lg;
};

// The record of the light theme when `light` is set, else of the dark theme.
// Pure, allocation-free.
Palette palette(bool light);

}  // namespace corvane
