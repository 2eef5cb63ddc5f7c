#include "theme/app_icon.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

constexpr int SIZE = 256;

// Clamp to 0..255 and drop the fraction.
std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f)); }

void blend_green(std::uint8_t* px, float k) {
    constexpr float GREEN[3] = {72, 159, 64};
    for (int i = 0; i < 3; ++i) px[i] = to_byte(px[i] * (1 - k) + GREEN[i] * k);
    px[3] = to_byte(px[3] * (1 - k) + 255 * k);
}

// Coverage of a shape whose edge lies at `edge` from the inside (d below it
// is inside), softened over one pixel; 0 means the pixel is left alone.
float soft_inside(float d, float edge) {
    if (d <= edge - 0.5f) return 1;
    if (d >= edge + 0.5f) return 0;
    return edge + 0.5f - d;
}

template <typename Pass>
void each_pixel(IconImage& icon, Pass pass) {
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            pass(&icon.rgba[(static_cast<std::size_t>(y) * SIZE + x) * 4], x + 0.5f, y + 0.5f);
}

}  // namespace

// A dark rounded square with a green magnifying glass: a ring of radii 60
// to 78 around (104, 104) and a round-ended handle 28 thick towards the
// bottom-right corner. All arithmetic in 32-bit floats.
IconImage render_app_icon() {
    IconImage icon{SIZE, SIZE, std::vector<std::uint8_t>(SIZE * SIZE * 4, 0)};

    each_pixel(icon, [](std::uint8_t* px, float cx, float cy) {
        const float dx = cx - std::clamp(cx, 36.f, 220.f);
        const float dy = cy - std::clamp(cy, 36.f, 220.f);
        const float k = soft_inside(std::sqrt(dx * dx + dy * dy), 36.f);
        if (k <= 0) return;
        px[0] = 0x0A, px[1] = 0x0F, px[2] = 0x15, px[3] = to_byte(255 * k);
    });

    each_pixel(icon, [](std::uint8_t* px, float cx, float cy) {
        const float d = std::sqrt((cx - 104.f) * (cx - 104.f) + (cy - 104.f) * (cy - 104.f));
        const float inner = d <= 59.5f ? 0.f : d >= 60.5f ? 1.f : d - 59.5f;
        const float outer = soft_inside(d, 78.f);
        const float k = std::clamp(std::min(inner, outer), 0.f, 1.f);
        if (k > 0) blend_green(px, k);
    });

    each_pixel(icon, [](std::uint8_t* px, float cx, float cy) {
        constexpr float P = 159.1538f, V = 70.71001f;
        const float t = std::clamp(((cx - P) * V + (cy - P) * V) / 9999.8105f, 0.f, 1.f);
        const float qx = P + t * V, qy = P + t * V;
        const float k = soft_inside(std::sqrt((cx - qx) * (cx - qx) + (cy - qy) * (cy - qy)), 14.f);
        if (k > 0) blend_green(px, k);
    });
    return icon;
}

}  // namespace corvane
