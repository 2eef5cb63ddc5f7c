#include "platform/system_fonts.h"

namespace corvane {

std::vector<SystemFontFile> system_font_files() {
    static const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return {{"segoe-ui", dejavu}, {"segoe-ui-symbol", dejavu}};
}

}  // namespace corvane
