/*
 * Small ImGui drawing helpers for the About window: vertical spacing, single-line and wrapped text
 * in the proportional font, and accent-filled buttons that can be disabled.
 */
#include "about/about_parts.h"

#include "theme/color.h"
#include "theme/fonts.h"
#include "theme/item_rects.h"
#include "theme/widget_parts.h"

namespace corvane::about_parts {

// Moves only the vertical cursor; a negative `points` moves it up.
void gap(float points) { ImGui::SetCursorPosY(ImGui::GetCursorPosY() + points); }

void label(std::string_view text, float size, Color32 color) {
    styled_label({text, FontFamily::Proportional, size, color});
}

void wrapped(std::string_view text, float size, Color32 color) {
    ImGui::PushFont(font(FontFamily::Proportional, size));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec4(color));
    // A wrap position of 0 wraps at the right edge of the window's content region.
    ImGui::PushTextWrapPos(0.f);
    ImGui::TextUnformatted(text_begin(text), text_begin(text) + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    ImGui::PopFont();
}

Response accent_button(const Palette& p, std::string_view name, std::string_view text,
                       Color32 text_color, float size, float radius, ImVec2 min_size,
                       bool enabled) {
    const TextPart run[] = {{text, FontFamily::Proportional, size, text_color}};
    // Both the button and note_item_rect sit inside the disabled scope, and the rect is noted
    // right after the button, which is the last item.
    ImGui::BeginDisabled(!enabled);
    Response r = framed_button(p, text, run, {p.accent, Stroke{1, p.accent}, radius, min_size});
    note_item_rect(name);
    ImGui::EndDisabled();
    return r;
}

Response plain_accent_button(const Palette& p, std::string_view name, std::string_view text) {
    // Black text at the palette's small size and radius, at least 120 by 28 points.
    return accent_button(p, name, text, BLACK, p.size_sm, p.radius_sm, ImVec2(120, 28));
}

}  // namespace corvane::about_parts
