// How the window's points (the unit of every size in the UI) map to the
// window system's screen coordinates and to the framebuffer's pixels.
#pragma once

namespace corvane {

struct DisplayMetrics {
    float width = 0, height = 0;  // the window's inner size in points
    float pixels_per_point_x = 1, pixels_per_point_y = 1;
    float coords_per_point = 1;  // screen coordinates per point
};

// From the window's size in screen coordinates, its framebuffer's size in
// pixels and the content scale the system reports for it. Where screen
// coordinates are pixels (X11, Windows) a content scale of 2 makes a point
// two coordinates and two pixels; where they are already points (the
// framebuffer is larger than the window), a point is one coordinate. A
// zero-sized window (minimised) keeps the content scale as pixels per point.
// Total: scales below 0.25 or above 8, or not numbers, count as 1.
DisplayMetrics display_metrics(int window_w, int window_h, int fb_w, int fb_h, float content_scale);

struct CoordSize {
    int width = 0, height = 0;
};

// A size in points as whole screen coordinates of a window with metrics
// `m`, rounded to the nearest; what the window system's size limits take,
// so a window moved to a monitor of another scale keeps its minimum in
// points. Sizes of 0 or less stay 0 (no limit).
CoordSize points_to_coords(float width, float height, const DisplayMetrics& m);

}  // namespace corvane
