/*
 * Small helpers the panels share: a fixed, undecorated panel window, cursor spacing, labels with
 * their measures, hover text and a separator line. begin_panel opens an ImGui window, so end_panel
 * must follow it whatever it returns.
 */
#include "main/panels/panel_parts.h"

#include <imgui_internal.h>

#include "theme/color.h"
#include "theme/fonts.h"
#include "theme/widget_parts.h"

namespace corvane {

bool begin_panel(const PanelFrame& frame) {
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                             ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoBringToFrontOnFocus;
    // A panel that does not scroll loses both its scrollbar and its mouse-wheel scrolling.
    if (!frame.scrolls) flags |= ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    ImGui::SetNextWindowPos(frame.pos);
    ImGui::SetNextWindowSize(frame.size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imgui_vec4(frame.fill));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, frame.padding);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
    // A 1-point minimum lets a panel be smaller than ImGui's default minimum window size.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.f, 1.f));
    const bool open = ImGui::Begin(frame.id, nullptr, flags);
    // Popped straight after Begin, which has already read them, so the panel's contents draw with
    // the normal style.
    ImGui::PopStyleVar(4);
    ImGui::PopStyleColor();
    return open;
}

void end_panel() { ImGui::End(); }

ImVec2 work_pos() { return ImGui::GetMainViewport()->WorkPos; }
ImVec2 work_size() { return ImGui::GetMainViewport()->WorkSize; }

void add_space(float points) { ImGui::SetCursorPosY(ImGui::GetCursorPosY() + points); }

void same_line_space(float points) {
    // The gap is the usual item spacing plus `points`: with 8 points of spacing,
    // same_line_space(16) leaves 24.
    ImGui::SameLine(0.f, ImGui::GetStyle().ItemSpacing.x + points);
}

void text_label(std::string_view text, float size, Color32 color, FontFamily family) {
    styled_label({text, family, size, color});
}

// Labels draw at their font's own size (a baked one), so measure them there.
float text_width(std::string_view text, float size, FontFamily family) {
    ImFont* f = font(family, size);
    return corvane::text_size(f, f->FontSize, text).x;
}

float text_height(float size, FontFamily family) { return font(family, size)->FontSize; }

void add_hover_text(const Response& r, std::string_view text) {
    // No hover text while the control is pressed or disabled.
    if (!r.hovered || r.held || !r.enabled) return;
    ImGui::BeginTooltip();
    hover_text_lines(text);
    ImGui::EndTooltip();
}

void separator_line(const Palette& p, float width, float height) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(width, height));
    // Flooring and adding 0.5 puts the 1-point line on a pixel centre: at.y = 100.3 and height 9
    // give y = 104.5.
    const float y = IM_FLOOR(at.y + height * 0.5f) + 0.5f;
    ImGui::GetWindowDrawList()->AddLine(ImVec2(at.x, y), ImVec2(at.x + width, y),
                                        draw_color(p.border), 1.f);
}

}  // namespace corvane
