/*
 * Renders the application icon once per test and checks its size and sample pixels. Pixels are
 * read as four bytes each, in rows of 256.
 */
#include <gtest/gtest.h>

#include <array>

#include "theme/app_icon.h"

namespace corvane {
namespace {

TEST(AppIcon, SizeAndLayout) {
    const IconImage icon = render_app_icon();
    EXPECT_EQ(icon.width, 256u);
    EXPECT_EQ(icon.height, 256u);
    // 256 × 256 pixels at four bytes (RGBA) each give 262144 bytes.
    EXPECT_EQ(icon.rgba.size(), 262144u);
}

TEST(AppIcon, PixelTable) {
    struct Case {
        int x, y;
        std::array<int, 4> rgba;
        const char* what;
    };
    // The expected values are exact, so any change to the drawn shapes, colours or edge softening
    // alters some row.
    const Case cases[] = {
        {0, 0, {0, 0, 0, 0}, "top-left corner outside the rounded square"},
        {255, 255, {0, 0, 0, 0}, "bottom-right corner outside"},
        {128, 128, {10, 15, 21, 255}, "centre: inside the lens, background only"},
        {10, 10, {10, 15, 21, 111}, "soft edge of the rounded corner"},
        {104, 35, {72, 159, 64, 255}, "ring, fully covered"},
        {104, 26, {71, 158, 63, 255}, "ring's outer soft edge"},
        {230, 230, {72, 159, 64, 255}, "handle"},
        {243, 243, {10, 15, 21, 255}, "beyond the handle's round end"},
    };
    const IconImage icon = render_app_icon();
    for (const Case& c : cases) {
        // Row-major index: (104, 35) gives (35 × 256 + 104) × 4 = 36256, the red byte of that
        // pixel.
        const std::size_t at = (static_cast<std::size_t>(c.y) * 256 + c.x) * 4;
        const std::array<int, 4> got{icon.rgba[at], icon.rgba[at + 1], icon.rgba[at + 2],
                                     icon.rgba[at + 3]};
        EXPECT_EQ(got, c.rgba) << c.what << " at (" << c.x << ", " << c.y << ")";
    }
}

}  // namespace
}  // namespace corvane
