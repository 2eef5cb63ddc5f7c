/*
 * Draws the bottom bar for one frame, from a given left x to the work area's right edge. The
 * right-hand part is laid out first, from right to left: the theme switch, then the version label.
 * That yields the x at which the status text must stop. The state dot and the status text are
 * drawn next on the left, with the text cut to fit. The switch's click is returned, and the theme
 * itself is not changed here.
 */
#include "main/panels/status_bar.h"

#include <imgui.h>

#include <algorithm>

#include "main/panels/item_rects.h"
#include "main/panels/panel_parts.h"
#include "main/tables/cells.h"
#include "theme/color.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/visuals.h"
#include "theme/widget_parts.h"
#include "theme/widgets.h"

namespace corvane {
namespace {

// The panel's top padding; the content row is STATUS_BAR_HEIGHT less this, 24 - 2 = 22 points.
constexpr float TOP_MARGIN = 2.f;
constexpr float SIDE_MARGIN = 12.f;
constexpr float TEXT_SIZE = 11.f;
// The switch's minimum width, and the height it is centred by.
constexpr float SWITCH_SIZE = 28.f;

// The right-aligned part, laid out from the right edge: the switch, 8 points,
// the version label. Returns the switch's click and where the part begins.
bool status_bar_right(const Palette& p, bool dark, float row_top, float row_height, float right,
                      float& part_left) {
    const float mid = row_top + row_height * 0.5f;
    const ThemeSwitchLook look = theme_switch_look(dark);
    // The glyph's width at 16 points plus the button padding on both sides, never below 28. For
    // example, a 16-point glyph with 4 points each side gives 24, raised to 28.
    const float switch_w =
        std::max(text_size(font(FontFamily::Phosphor, 16.f), 16.f, look.glyph).x +
                     2 * THEME_SPACING.button_padding_x,
                 SWITCH_SIZE);
    const float switch_x = right - switch_w;
    // Starting at right - switch_w puts the switch's right edge at `right` when the button is that
    // wide.
    ImGui::SetCursorScreenPos(ImVec2(switch_x, mid - SWITCH_SIZE * 0.5f));
    const Response toggle = icon_toggle_button(p, look.glyph, look.hover_text);
    remember_item("theme_switch", toggle);
    const bool clicked = toggle.clicked;

    const float version_w = text_width(VERSION_LABEL, TEXT_SIZE);
    // The version label ends 8 points left of the switch; its left edge becomes the limit the
    // status text stops 8 points short of.
    part_left = switch_x - 8.f - version_w;
    ImGui::SetCursorScreenPos(ImVec2(part_left, mid - text_height(TEXT_SIZE) * 0.5f));
    text_label(VERSION_LABEL, TEXT_SIZE, p.text_faint);
    return clicked;
}

bool status_bar_contents(const Palette& p, std::string_view status, bool scanning, bool has_data,
                         bool dark) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // 22 points of row, centred on by every part of the bar.
    const float row_height = STATUS_BAR_HEIGHT - TOP_MARGIN;
    const float mid = origin.y + row_height * 0.5f;
    // The window's right edge less the side margin, where the switch ends.
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowWidth() - SIDE_MARGIN;

    float part_left = right;
    // Drawn before the status text, because the text's width depends on part_left.
    const bool clicked = status_bar_right(p, dark, origin.y, row_height, right, part_left);

    ImGui::SetCursorScreenPos(ImVec2(origin.x, mid - 6.f));
    status_dot(status_dot_color(p, scanning, has_data));
    ImGui::SameLine(0.f, 4.f);
    // A long status stops short of the right-hand part, cut with "…"; the
    // whole text shows while the pointer rests on it.
    const float x = ImGui::GetCursorScreenPos().x;
    ImGui::SetCursorScreenPos(ImVec2(x, mid - text_height(TEXT_SIZE) * 0.5f));
    // Gives the label its own ID scope, since row_label always hashes the same "label" name.
    ImGui::PushID("status_text");
    // The room up to 8 points before the version label. For example, part_left 900 and x 40 give
    // 852; in a window too narrow for that, the width is 0 and the text shrinks to nothing.
    row_label(status, FontFamily::Proportional, TEXT_SIZE, p.text_muted, false, {},
              std::max(0.f, part_left - 8.f - x));
    ImGui::PopID();
    remember_item("status_text");
    return clicked;
}

}  // namespace

// Scanning takes precedence over has_data.
Color32 status_dot_color(const Palette& p, bool scanning, bool has_data) {
    if (scanning) return p.blue;
    return has_data ? p.green : p.text_muted;
}

ThemeSwitchLook theme_switch_look(bool dark) {
    return dark ? ThemeSwitchLook{icons::SUN, "Switch to light theme"}
                : ThemeSwitchLook{icons::MOON, "Switch to dark theme"};
}

bool draw_status_bar(UiContext&, const Palette& p, std::string_view status, bool scanning,
                     bool has_data, bool dark, float left) {
    const ImVec2 wp = work_pos(), ws = work_size();
    // The bar covers the work area's bottom 24 points from `left` to the right edge. For example,
    // a work area 0 to 1200 wide with left 188 gives a width of 1012.
    const ImVec2 pos(left, wp.y + ws.y - STATUS_BAR_HEIGHT);
    const ImVec2 size(wp.x + ws.x - left, STATUS_BAR_HEIGHT);
    bool clicked = false;
    // Padding of 12 points at the sides and 2 on top.
    if (begin_panel({"##status_bar", pos, size, ImVec2(SIDE_MARGIN, TOP_MARGIN), p.panel})) {
        clicked = status_bar_contents(p, status, scanning, has_data, dark);
    }
    // The separator along the top edge.
    ImGui::PushClipRect(pos, ImVec2(pos.x + size.x, pos.y + size.y), false);
    // The line sits at y + 0.5 so it covers the bar's top pixel row. Like the clip push, it runs
    // even when begin_panel returned false, before end_panel.
    ImGui::GetWindowDrawList()->AddLine(ImVec2(pos.x, pos.y + 0.5f),
                                        ImVec2(pos.x + size.x, pos.y + 0.5f), draw_color(p.border),
                                        1.f);
    ImGui::PopClipRect();
    end_panel();
    return clicked;
}

}  // namespace corvane
