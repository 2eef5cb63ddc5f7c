#include "about/about_window.h"

#include <fmt/format.h>

#include <chrono>

#include "about/about_actions.h"
#include "about/about_parts.h"
#include "theme/color.h"
#include "theme/item_rects.h"
#include "theme/widgets.h"

namespace corvane {

using namespace about_parts;

// One call, in this order:
//
//   poll_about_install / poll_update_result / poll_request_result
//   request_repaint_after(120 ms)       only while checking or sending
//   Begin("About {name}")               the frame, the height limit
//     about_window_contents             500 wide: scroll area, gap, footer
//   End; the close control reports close
AboutClicks about_window(UiContext& ui, AboutState& state, const Palette& p,
                         std::string_view display_name, std::string_view version) {
    AboutClicks out;
    // The install first: a success ends the process before anything else
    // of the frame, the request's result included.
    poll_about_install(state);
    poll_update_result(state);
    poll_request_result(state);
    if (state.checking || state.sending)
        ui.repaint.request_repaint_after(std::chrono::milliseconds(120));

    const float height_limit = about_height_limit(ImGui::GetMainViewport()->Size.y);
    bool open = state.open;
    const std::string title = fmt::format("About {}", display_name);
    // Centred the first time; where the user moves it, it stays.
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_FirstUseEver, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(FLT_MAX, height_limit));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imgui_vec4(p.surface));
    ImGui::PushStyleColor(ImGuiCol_Border, to_imgui_vec4(p.accent));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 8.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(20.f, 18.f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings;
    const bool shown = ImGui::Begin(title.c_str(), &open, flags);
    // A window that fits its contents is measured in its first frame and
    // shown from the second: ask for that frame rather than wait for input.
    if (ImGui::IsWindowAppearing()) ui.repaint.request_repaint();
    // The frame's look is the window's; its contents keep the theme's.
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor(2);
    if (shown) about_window_contents(state, p, display_name, version, height_limit, out);
    ImGui::End();
    if (!open) out.close = true;
    return out;
}

void about_window_contents(AboutState& state, const Palette& p, std::string_view display_name,
                           std::string_view version, float height_limit, AboutClicks& out) {
    constexpr float kWidth = 500.f;
    ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(0, 0, 0, 0));
    ImGui::BeginChild("##about_scroll", ImVec2(kWidth, about_scroll_height(height_limit)), false);
    about_body(state, p, display_name, version, out);
    ImGui::EndChild();
    ImGui::PopStyleColor();
    gap(8);
    about_footer(p, out);
}

void about_body(AboutState& state, const Palette& p, std::string_view display_name,
                std::string_view version, AboutClicks& out) {
    const auto divider = [](float before, float after) {
        gap(before);
        ImGui::Separator();
        gap(after);
    };
    about_header(p, display_name, version);
    divider(10, 8);
    // Its action is not settled yet; the button is shown and does nothing.
    (void)secondary_button(p, "Why this is a forensic tool");
    note_item_rect("about_forensic");
    divider(10, 8);
    update_section(state, p, out);
    divider(10, 8);
    timezone_section(state, p, out);
    divider(10, 8);
    feature_request_section(state, p, out);
    gap(12);
    ImGui::Separator();
    ImGui::Dummy(ImVec2(0, 6));
}

void about_header(const Palette& p, std::string_view display_name, std::string_view version) {
    brand_header(p, 20, 28);
    ImGui::SameLine(0, 12);
    ImGui::BeginGroup();
    label(display_name, 16, p.text);
    label(fmt::format("Version {}", version), 12, p.accent);
    ImGui::EndGroup();
}

void about_footer(const Palette& p, AboutClicks& out) {
    if (plain_accent_button(p, "about_close", "Close").clicked) out.close = true;
}

}  // namespace corvane
