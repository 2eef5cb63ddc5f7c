#include "theme/font_setup.h"

namespace corvane {

// Segoe UI supplies the characters none of the embedded fonts has, and Segoe
// UI Symbol the symbols beyond that. DejaVu Sans covers both roles on Linux.
std::span<const SystemFont> system_fonts() {
#ifdef _WIN32
    static constexpr SystemFont FONTS[] = {
        {"segoe-ui", "C:\\Windows\\Fonts\\segoeui.ttf"},
        {"segoe-ui-symbol", "C:\\Windows\\Fonts\\seguisym.ttf"},
    };
#else
    static constexpr SystemFont FONTS[] = {
        {"segoe-ui", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"segoe-ui-symbol", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    };
#endif
    return FONTS;
}

}  // namespace corvane
