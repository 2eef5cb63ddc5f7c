/*
 * Checks the palette constants of the dark and light themes, and the conversion of Color32 into
 * ImGui's float and packed colour forms. The colour table reaches each field through a pointer to
 * a Palette member, so one loop covers every field in both themes. The wash test recomputes the
 * translucent accent on its own instead of trusting the stored bytes. The conversion tests blend
 * the float form the way ImGui does and compare the bytes that reach the screen with the
 * premultiplied rule.
 */
#include "theme/palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "theme/color.h"

namespace corvane {
namespace {

// One expected colour per Palette field for each theme; field only labels a failure.
struct ColorCase {
    const char* field;
    Color32 Palette::*member;
    Color32 dark, light;
};

// Spreads 0xRRGGBB into opaque bytes; each cast keeps the low 8 bits, so hex(0x0B0F0E) gives
// {0x0B, 0x0F, 0x0E, 255}.
constexpr Color32 hex(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v), 255};
}

// accent_wash is the only entry that is not opaque, so its bytes are written out in full instead
// of going through hex().
const ColorCase COLORS[] = {
    {"bg", &Palette::bg, hex(0x0B0F0E), hex(0xFAFBFA)},
    {"panel", &Palette::panel, hex(0x131814), hex(0xFFFFFF)},
    {"surface", &Palette::surface, hex(0x1B221D), hex(0xFFFFFF)},
    {"border", &Palette::border, hex(0x2D3833), hex(0xE1E4E2)},
    {"border_strong", &Palette::border_strong, hex(0x3B4742), hex(0xC7CCC9)},
    {"text", &Palette::text, hex(0xE8EDE9), hex(0x11160F)},
    {"text_muted", &Palette::text_muted, hex(0x92A096), hex(0x5A645E)},
    {"text_faint", &Palette::text_faint, hex(0x5F6B65), hex(0x8B958F)},
    {"accent", &Palette::accent, hex(0x00B83D), hex(0x00A632)},
    {"accent_hover", &Palette::accent_hover, hex(0x00CF45), hex(0x00BD3A)},
    {"accent_wash", &Palette::accent_wash, {0x00, 0x44, 0x11, 0x1F}, {0x00, 0x38, 0x0B, 0x1A}},
    {"red", &Palette::red, hex(0xE5484D), hex(0xDC2F36)},
    {"amber", &Palette::amber, hex(0xF5A623), hex(0xC77E1A)},
    {"green", &Palette::green, hex(0x00B83D), hex(0x00A632)},
    {"blue", &Palette::blue, hex(0x4A7AFF), hex(0x2B5BD7)},
};

TEST(Palette, ColorsOfBothThemes) {
    // palette(false) is the dark theme and palette(true) the light one; the rest of the suite
    // relies on the same convention.
    const Palette dark = palette(false), light = palette(true);
    for (const ColorCase& c : COLORS) {
        EXPECT_EQ(dark.*c.member, c.dark) << c.field;
        EXPECT_EQ(light.*c.member, c.light) << c.field;
    }
    // Beyond the table, green must hold the same value as accent in both themes.
    EXPECT_EQ(dark.green, dark.accent);
    EXPECT_EQ(light.green, light.accent);
}

// The stored wash bytes are the accent at alpha 31 / 26, premultiplied in
// linear light; recomputing them guards the constants against typos.
std::uint8_t premultiply_linear(std::uint8_t v, std::uint8_t alpha) {
    // Decodes the byte into linear light, with a linear segment at the dark end and a 2.4 power
    // curve above it; v = 0 gives 0.
    const double lin = v <= 10 ? v / 3294.6 : std::pow((v + 14.025) / 269.025, 2.4);
    // Scales by alpha; at alpha 255 lin is unchanged, so the byte comes back as it went in.
    const double l = lin * alpha / 255.0;
    // Encodes back with the inverse of the same curve, mapping anything below 0 to 0 and above 1
    // to 255.
    const double s = l <= 0           ? 0
                     : l <= 0.0031308 ? 3294.6 * l
                     : l <= 1         ? 269.025 * std::pow(l, 1 / 2.4) - 14.025
                                      : 255;
    // Rounds to the nearest byte; s already lies in 0..255.
    return static_cast<std::uint8_t>(s + 0.5);
}

TEST(Palette, AccentWashIsTheLinearPremultipliedAccent) {
    // Alpha 31 for dark and 26 for light, the 0x1F and 0x1A stored in the table.
    for (auto [light, alpha] : {std::pair{false, 31}, std::pair{true, 26}}) {
        const Palette p = palette(light);
        const auto a = static_cast<std::uint8_t>(alpha);
        // Only the colour channels go through the linear premultiply; the alpha byte is expected
        // as given.
        const Color32 expected{premultiply_linear(p.accent.r, a), premultiply_linear(p.accent.g, a),
                               premultiply_linear(p.accent.b, a), a};
        EXPECT_EQ(p.accent_wash, expected) << (light ? "light" : "dark");
    }
}

TEST(Palette, SizesSpacingAndRadiiAreSharedByBothThemes) {
    for (bool light : {false, true}) {
        const Palette p = palette(light);
        // Sixteen values in a fixed order, so one array comparison checks them all, and both
        // themes must give identical numbers.
        const std::array<float, 16> got{p.size_xs, p.size_sm,   p.size_md,   p.size_lg,
                                        p.size_xl, p.size_xxl,  p.space_1,   p.space_2,
                                        p.space_3, p.space_4,   p.space_5,   p.space_6,
                                        p.space_7, p.radius_sm, p.radius_md, p.radius_lg};
        const std::array<float, 16> want{11, 12, 13, 15, 17, 22, 2, 4, 8, 12, 16, 24, 32, 3, 6, 6};
        EXPECT_EQ(got, want) << (light ? "light" : "dark");
    }
}

// ImGui blends straight colours: colour * alpha + backdrop * (1 - alpha).
// What a converted colour puts over `backdrop`, per channel, in bytes.
std::array<double, 3> on_screen(ImVec4 c, std::array<double, 3> backdrop) {
    // Channels are 0..1 floats; multiplying by 255 returns to byte units to match the backdrop
    // bytes.
    const float ch[3] = {c.x, c.y, c.z};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) out[i] = ch[i] * c.w * 255 + backdrop[i] * (1 - c.w);
    return out;
}

TEST(ColorConversion, PutsThePremultipliedResultOnScreen) {
    struct Case {
        const char* what;
        Color32 c;
        std::array<double, 3> backdrop;
        std::array<double, 3> want;  // premultiplied rule: c + backdrop * (1 - a)
        double tolerance;
    };
    // Alpha of the dark wash, 0x1F = 31.
    const double a_dark = 31 / 255.0;
    // ImGui's straight blend only matches the premultiplied rule if the converted channels, times
    // alpha, give back the stored bytes. Half red traces it: a = 128/255, so red stays 128 and
    // blue is 255 * (1 - a) = 127. At alpha 0 the backdrop must come through unchanged.
    const Case cases[] = {
        {"opaque passes unchanged",
         {0x12, 0x34, 0x56, 255},
         {200, 200, 200},
         {0x12, 0x34, 0x56},
         0.01},
        {"gamma-premultiplied half red",
         {128, 0, 0, 128},
         {0, 0, 255},
         {128, 0, 127 * 255 / 255.0},
         0.6},
        {"dark wash over black", {0x00, 0x44, 0x11, 0x1F}, {0, 0, 0}, {0, 0x44, 0x11}, 1.0},
        {"dark wash over the dark bg",
         {0x00, 0x44, 0x11, 0x1F},
         {11, 15, 14},
         {11 * (1 - a_dark), 0x44 + 15 * (1 - a_dark), 0x11 + 14 * (1 - a_dark)},
         3.0},
        {"transparent", {0, 0, 0, 0}, {40, 50, 60}, {40, 50, 60}, 0.01},
    };
    for (const Case& k : cases) {
        const auto got = on_screen(to_imgui_vec4(k.c), k.backdrop);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], k.want[i], k.tolerance) << k.what << " channel " << i;
    }
}

TEST(ColorConversion, PackedFormMatchesTheFloatForm) {
    const Color32 c{0x00, 0x44, 0x11, 0x1F};
    // Packing must agree with ImGui's own conversion of the float form, here on a translucent
    // colour.
    EXPECT_EQ(to_imgui_u32(c), ImGui::ColorConvertFloat4ToU32(to_imgui_vec4(c)));
    EXPECT_EQ(to_imgui_u32({0x0B, 0x0F, 0x0E, 0xFF}), IM_COL32(0x0B, 0x0F, 0x0E, 0xFF));
    // A default Color32 is all zero and packs to transparent black.
    EXPECT_EQ(to_imgui_u32({}), IM_COL32(0, 0, 0, 0));
}

}  // namespace
}  // namespace corvane
