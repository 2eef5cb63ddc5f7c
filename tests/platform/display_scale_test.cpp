/*
 * Tests display_metrics, which turns a window size, a framebuffer size and a content scale into a
 * size in points, pixels per point on each axis, and window-system coordinates per point. It also
 * tests points_to_coords, which maps a size in points back to whole coordinates through those
 * metrics.
 */
#include "platform/display_scale.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(DisplayMetrics, PointsCoordinatesAndPixels) {
    struct Case {
        const char* what;
        int w, h, fw, fh;
        float content_scale;
        DisplayMetrics want;
    };
    // When the framebuffer matches the window, coordinates are pixels and coords_per_point equals
    // the scale. When the framebuffer is twice the window, coordinates are already points and
    // coords_per_point is 1. A scale of 0 is taken as 1, and a minimised 0 x 0 window keeps its
    // scale.
    const Case cases[] = {
        {"scale 1: nothing changes", 1240, 780, 1240, 780, 1, {1240, 780, 1, 1, 1}},
        {"X11 or Windows at 200 %", 2480, 1560, 2480, 1560, 2, {1240, 780, 2, 2, 2}},
        {"Windows at 150 %", 1860, 1170, 1860, 1170, 1.5f, {1240, 780, 1.5f, 1.5f, 1.5f}},
        {"coordinates already in points", 1240, 780, 2480, 1560, 2, {1240, 780, 2, 2, 1}},
        {"minimised", 0, 0, 0, 0, 2, {0, 0, 2, 2, 2}},
        {"a scale that is no scale", 1240, 780, 1240, 780, 0, {1240, 780, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const DisplayMetrics m = display_metrics(c.w, c.h, c.fw, c.fh, c.content_scale);
        EXPECT_FLOAT_EQ(m.width, c.want.width) << c.what;
        EXPECT_FLOAT_EQ(m.height, c.want.height) << c.what;
        EXPECT_FLOAT_EQ(m.pixels_per_point_x, c.want.pixels_per_point_x) << c.what;
        EXPECT_FLOAT_EQ(m.pixels_per_point_y, c.want.pixels_per_point_y) << c.what;
        EXPECT_FLOAT_EQ(m.coords_per_point, c.want.coords_per_point) << c.what;
    }
}

// The minimum size of 900 x 560 points in the window system's coordinates,
// set again when the window moves to a monitor of another scale.
TEST(DisplayMetrics, MinimumSizeFollowsTheScale) {
    struct Case {
        const char* what;
        int w, h, fw, fh;
        float content_scale;
        CoordSize want;
    };
    // Each minimum is 900 x 560 times coords_per_point: at 125 %, 900 * 1.25 = 1125 and 560 * 1.25
    // = 700.
    const Case cases[] = {
        {"scale 1", 1240, 780, 1240, 780, 1, {900, 560}},
        {"moved to a monitor at 150 %", 1860, 1170, 1860, 1170, 1.5f, {1350, 840}},
        {"moved to a monitor at 200 %", 2480, 1560, 2480, 1560, 2, {1800, 1120}},
        {"at 125 %, rounded", 1550, 975, 1550, 975, 1.25f, {1125, 700}},
        {"coordinates already in points", 1240, 780, 2480, 1560, 2, {900, 560}},
    };
    for (const Case& c : cases) {
        const CoordSize min =
            points_to_coords(900, 560, display_metrics(c.w, c.h, c.fw, c.fh, c.content_scale));
        EXPECT_EQ(min.width, c.want.width) << c.what;
        EXPECT_EQ(min.height, c.want.height) << c.what;
    }
    const DisplayMetrics at2 = display_metrics(2480, 1560, 2480, 1560, 2);
    EXPECT_EQ(points_to_coords(0, 560, at2).width, 0) << "no limit stays no limit";
    // 0.3 points at coords_per_point 2 is 0.6, which rounds to 1.
    EXPECT_EQ(points_to_coords(0.3f, 0, at2).width, 1) << "rounded to the nearest";
}

}  // namespace
}  // namespace corvane
