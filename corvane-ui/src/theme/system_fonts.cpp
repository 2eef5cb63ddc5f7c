#include "platform/system_fonts.h"

#include "theme/font_setup.h"

namespace corvane {

// Segoe UI supplies the characters none of the embedded fonts has, and Segoe
// UI Symbol the symbols beyond that; where they live is the platform's.
std::span<const SystemFont> system_fonts() {
    static const std::vector<SystemFontFile> files = system_font_files();
    static const std::vector<SystemFont> fonts = [] {
        std::vector<SystemFont> out;
        for (const SystemFontFile& f : files) out.push_back({f.name.c_str(), f.path.c_str()});
        return out;
    }();
    return fonts;
}

}  // namespace corvane
