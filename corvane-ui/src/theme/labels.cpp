#include <algorithm>

#include "theme/color.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/widget_parts.h"

namespace corvane {
void styled_label(const TextPart& part) {
    ImGui::PushFont(font(part.family, part.size));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec4(part.color));
    ImGui::TextUnformatted(text_begin(part.text), text_begin(part.text) + part.text.size());
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

void section_label(const Palette& p, std::string_view text) {
    styled_label({text, FontFamily::Proportional, p.size_xs, p.accent});
    // The item spacing already follows the label; the gap comes on top.
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + p.space_2);
}

void status_dot(Color32 color) {
    const Response r = allocate("##status_dot", ImVec2(12, 12), Sense::Hover);
    if (!r.visible) return;
    const ImVec2 centre((r.min.x + r.max.x) * 0.5f, (r.min.y + r.max.y) * 0.5f);
    ImGui::GetWindowDrawList()->AddCircleFilled(centre, 5.f, draw_color(color));
}

// Labels of different heights share one row, each centred vertically on it;
// the gap after each label is the spacing in force when it was placed.
void brand_wordmark(const Palette& p, float glyph_size, float text_size_pt) {
    struct Placed {
        TextPart part;
        float gap_after;
    };
    const Placed labels[] = {
        {{icons::MAGNIFYING_GLASS, FontFamily::Phosphor, glyph_size, p.accent}, 8},
        {{"CORVANE", FontFamily::Proportional, text_size_pt, p.accent}, 0},
        {{" RARUVIZIZ", FontFamily::Proportional, text_size_pt, p.text}, 0},
    };
    float row_height = 0;
    for (const Placed& l : labels) row_height = std::max(row_height, run_size({&l.part, 1}).y);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    float x = origin.x;
    for (const Placed& l : labels) {
        const ImVec2 s = run_size({&l.part, 1});
        ImGui::SetCursorScreenPos(ImVec2(x, origin.y + (row_height - s.y) * 0.5f));
        styled_label(l.part);
        x += s.x + l.gap_after;
    }
}

void brand_header(const Palette& p, float text_size_pt, float glyph_size) {
    ImGui::BeginGroup();
    brand_wordmark(p, glyph_size, text_size_pt);
    ImGui::EndGroup();
}

}  // namespace corvane
