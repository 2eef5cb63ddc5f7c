// The window icon, drawn in code.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane {

struct IconImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

// The 256 x 256 RGBA window icon.
IconImage render_app_icon();

}  // namespace corvane
