#include "theme/color.h"

#include <algorithm>

namespace corvane {

ImVec4 to_imgui_vec4(Color32 c) {
    const int alpha = std::max<int>({c.a, c.r, c.g, c.b});
    if (alpha == 0) return ImVec4(0, 0, 0, 0);
    const float a = static_cast<float>(alpha);
    return ImVec4(c.r / a, c.g / a, c.b / a, a / 255.f);
}

// Packed exactly as ImGui packs its style colours, so a colour drawn by the
// kit and the same colour set in the style come out as the same bytes.
ImU32 to_imgui_u32(Color32 c) { return ImGui::ColorConvertFloat4ToU32(to_imgui_vec4(c)); }

ImU32 draw_color(Color32 c) {
    ImVec4 v = to_imgui_vec4(c);
    v.w *= ImGui::GetStyle().Alpha;
    return ImGui::ColorConvertFloat4ToU32(v);
}

}  // namespace corvane
