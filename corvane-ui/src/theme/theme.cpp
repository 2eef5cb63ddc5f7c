// apply_theme: the theme written into Dear ImGui's style.
//
// Every call starts from the context's current style and overwrites the same
// items with values that depend only on the flag, so applying a theme twice
// gives the same style and a switch there and back restores it exactly.
// Every colour slot that the theme can speak for is written, so nothing of
// the other theme survives a switch; the three slots it has nothing for keep
// the toolkit's own value.
#include "theme/theme.h"

#include <imgui.h>

#include "theme/color.h"
#include "theme/visuals.h"

namespace corvane {
namespace {

void set_general_visuals(ImGuiStyle& s, const Palette& p) {
    ImVec4* c = s.Colors;
    // ImGui has no dark-mode flag, no "buttons draw their frame" switch (its
    // buttons always do), and no hyperlink, warning, error or code colours:
    // the kit and its host take `accent`, `amber`, `red` and `bg` straight
    // from the Palette where they draw those.
    c[ImGuiCol_Text] = to_imgui_vec4(p.text);
    // The selection: selected rows and items, selected text, and the outline
    // of the keyboard-focused item (ImGui draws that outline at its own
    // width; there is no setting for it).
    c[ImGuiCol_TextSelectedBg] = to_imgui_vec4(p.accent_wash);
    c[ImGuiCol_NavHighlight] = to_imgui_vec4(p.accent);
    c[ImGuiCol_DragDropTarget] = to_imgui_vec4(p.accent);
    // Striped table rows use the faint background.
    c[ImGuiCol_TableRowBg] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_TableRowBgAlt] = to_imgui_vec4(p.panel);
    // The extreme background: text boxes and scroll bar tracks.
    c[ImGuiCol_FrameBg] = c[ImGuiCol_FrameBgHovered] = c[ImGuiCol_FrameBgActive] =
        to_imgui_vec4(p.bg);
    c[ImGuiCol_ScrollbarBg] = to_imgui_vec4(p.bg);
    // Windows, popups, menus and tooltips: window fill and outline. ImGui
    // draws a title bar of its own; it takes the window fill. Child regions
    // have no fill of their own.
    c[ImGuiCol_WindowBg] = c[ImGuiCol_PopupBg] = to_imgui_vec4(p.surface);
    c[ImGuiCol_TitleBg] = c[ImGuiCol_TitleBgActive] = c[ImGuiCol_TitleBgCollapsed] =
        to_imgui_vec4(p.surface);
    c[ImGuiCol_ChildBg] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_Border] = to_imgui_vec4(p.border);
    c[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
    // ImGui has no panels; its menu bar is the nearest thing to one and takes
    // the panel fill. The host's panels are windows that push their own fill.
    c[ImGuiCol_MenuBarBg] = to_imgui_vec4(p.bg);
    s.WindowRounding = 6;
    s.WindowBorderSize = 1;
    s.PopupRounding = 6;
    s.PopupBorderSize = 1;
    // ImGui has no window shadows; the other visual settings (alpha, disabled
    // alpha, anti-aliasing, scroll bar and grab sizes) stay as they are.
}

ImVec4 fill(const WidgetVisuals& v) { return to_imgui_vec4(v.bg_fill); }
ImVec4 weak_fill(const WidgetVisuals& v) { return to_imgui_vec4(v.weak_bg_fill); }
ImVec4 outline(const WidgetVisuals& v) { return to_imgui_vec4(v.bg_stroke.color); }
ImVec4 mark(const WidgetVisuals& v) { return to_imgui_vec4(v.fg_stroke.color); }

void set_widget_visuals(ImGuiStyle& s, const Palette& p) {
    const WidgetVisuals still = widget_visuals(p, WidgetState::NonInteractive);
    const WidgetVisuals idle = widget_visuals(p, WidgetState::Inactive);
    const WidgetVisuals hover = widget_visuals(p, WidgetState::Hovered);
    const WidgetVisuals press = widget_visuals(p, WidgetState::Active);
    ImVec4* c = s.Colors;

    // Non-interactive: weak text, separators, header cells, frames.
    c[ImGuiCol_TextDisabled] = mark(still);
    c[ImGuiCol_Separator] = outline(still);
    c[ImGuiCol_SeparatorHovered] = outline(hover);
    c[ImGuiCol_SeparatorActive] = outline(press);
    c[ImGuiCol_TableHeaderBg] = fill(still);
    c[ImGuiCol_TableBorderLight] = outline(still);
    c[ImGuiCol_TableBorderStrong] = to_imgui_vec4(p.border_strong);
    s.ChildRounding = still.corner_radius;

    // Buttons take the optional fill of each state; selectable rows and
    // headers the background fill, with the selection fill when selected.
    c[ImGuiCol_Button] = weak_fill(idle);
    c[ImGuiCol_ButtonHovered] = weak_fill(hover);
    c[ImGuiCol_ButtonActive] = weak_fill(press);
    c[ImGuiCol_Header] = to_imgui_vec4(p.accent_wash);
    c[ImGuiCol_HeaderHovered] = fill(hover);
    c[ImGuiCol_HeaderActive] = fill(press);
    c[ImGuiCol_Tab] = c[ImGuiCol_TabUnfocused] = weak_fill(idle);
    c[ImGuiCol_TabHovered] = weak_fill(hover);
    c[ImGuiCol_TabActive] = c[ImGuiCol_TabUnfocusedActive] = to_imgui_vec4(p.accent_wash);
    c[ImGuiCol_ResizeGrip] = fill(idle);
    c[ImGuiCol_ResizeGripHovered] = outline(hover);
    c[ImGuiCol_ResizeGripActive] = outline(press);

    // Marks drawn by widgets take the foreground stroke of their state.
    c[ImGuiCol_CheckMark] = mark(idle);
    c[ImGuiCol_SliderGrab] = mark(idle);
    c[ImGuiCol_SliderGrabActive] = mark(press);
    c[ImGuiCol_ScrollbarGrab] = outline(hover);
    c[ImGuiCol_ScrollbarGrabHovered] = mark(still);
    c[ImGuiCol_ScrollbarGrabActive] = mark(press);
    c[ImGuiCol_PlotLines] = mark(still);
    c[ImGuiCol_PlotLinesHovered] = mark(hover);
    // Progress bars fill with the selection colour.
    c[ImGuiCol_PlotHistogram] = to_imgui_vec4(p.accent_wash);
    c[ImGuiCol_PlotHistogramHovered] = to_imgui_vec4(p.accent_wash);

    // One radius and one outline width for all interactive frames; ImGui has
    // a single frame outline colour (the idle one, `border`), so the kit's
    // own buttons draw the hovered and pressed outlines themselves. ImGui's
    // frames never grow beyond their widget (expansion 0). The open state
    // has no slot in ImGui: the kit's combo draws it from widget_visuals.
    s.FrameRounding = idle.corner_radius;
    s.GrabRounding = idle.corner_radius;
    s.TabRounding = idle.corner_radius;
    s.FrameBorderSize = idle.bg_stroke.width;
}

// The minimum height of interactive widgets has no ImGui setting: the kit's
// widgets apply THEME_SPACING.interact_min_height themselves. The inner
// margin of popups is ImGui's window padding, which stays as it is; the
// kit's popups push THEME_SPACING.popup_margin.
void set_spacing(ImGuiStyle& s) {
    const ThemeSpacing& sp = THEME_SPACING;
    s.ItemSpacing = ImVec2(sp.item_spacing_x, sp.item_spacing_y);
    s.FramePadding = ImVec2(sp.button_padding_x, sp.button_padding_y);
    s.IndentSpacing = sp.indent;
}

}  // namespace

// The text styles are the constant TEXT_STYLES (visuals.h): ImGuiStyle has
// no table of them, and nothing else can add to the kit's, so both themes
// have exactly the same eight.
void apply_theme(ImGuiContext* ctx, bool light) {
    ImGui::SetCurrentContext(ctx);
    ImGuiStyle style = ImGui::GetStyle();
    const Palette p = palette(light);
    set_general_visuals(style, p);
    set_widget_visuals(style, p);
    set_spacing(style);
    ImGui::GetStyle() = style;
}

}  // namespace corvane
