/*
 * Turns a window's size in screen coordinates, its framebuffer size and the reported content scale
 * into point metrics, and converts point sizes back to whole coordinates.
 */
#include "platform/display_scale.h"

namespace corvane {
namespace {

float sane(float scale) { return scale >= 0.25f && scale <= 8.f ? scale : 1.f; }

}  // namespace

DisplayMetrics display_metrics(int window_w, int window_h, int fb_w, int fb_h,
                               float content_scale) {
    const float scale = sane(content_scale);
    DisplayMetrics m;
    // Framebuffer pixels per screen coordinate: 1 where coordinates are pixels.
    const float density = window_w > 0 && fb_w > 0 ? static_cast<float>(fb_w) / window_w : 1.f;
    // Window 1600, framebuffer 1600, scale 2: density 1, two coordinates per point, width 800
    // points; window 800, framebuffer 1600, scale 2: density 2, one coordinate per point.
    m.coords_per_point = sane(scale / density);
    m.width = static_cast<float>(window_w) / m.coords_per_point;
    m.height = static_cast<float>(window_h) / m.coords_per_point;
    m.pixels_per_point_x = m.width > 0 ? static_cast<float>(fb_w) / m.width : scale;
    m.pixels_per_point_y = m.height > 0 ? static_cast<float>(fb_h) / m.height : scale;
    if (m.pixels_per_point_x <= 0) m.pixels_per_point_x = scale;
    if (m.pixels_per_point_y <= 0) m.pixels_per_point_y = scale;
    return m;
}

CoordSize points_to_coords(float width, float height, const DisplayMetrics& m) {
    const auto coords = [&](float points) {
        // Adding 0.5 before truncating rounds a positive size to the nearest coordinate.
        return points > 0 ? static_cast<int>(points * m.coords_per_point + 0.5f) : 0;
    };
    return {coords(width), coords(height)};
}

}  // namespace corvane
