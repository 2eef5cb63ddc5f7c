/*
 * Builds the left-hand command strip for one frame. sidebar_view first copies what the panel needs
 * from the app into a SidebarView. draw_side_panel then opens a fixed panel at the work area's
 * left edge; its width comes from the caller's pinned flag and from the hovered flag left by the
 * previous frame. The body draws four groups from top to bottom: the scan items, the table items,
 * export, and a footer kept at the bottom. Every click except the pin toggle is collected into
 * SidebarActions, and the panel recomputes `hovered` after drawing for the next frame to use.
 */
#include "main/panels/side_panel.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "main/model/artifacts.h"
#include "main/panels/item_rects.h"
#include "main/panels/panel_parts.h"
#include "theme/color.h"
#include "theme/icons.h"
#include "theme/widgets.h"

namespace corvane {
namespace {

// Pushed as the body's vertical item spacing, and also counted once in the footer's reserved
// height, so both places change together.
constexpr float ITEM_SPACING_Y = 6.f;
// The footer reservation assumes each nav item is this tall, and the collapsed separator is drawn
// this wide.
constexpr float ITEM_SIZE = 40.f;
const ImVec2 PADDING(6.f, 8.f);

const char* const SCAN_COMPUTER_HINT =
    "Read history, bookmarks, downloads, and extensions from every installed browser.";
const char* const SCAN_DRIVE_HINT =
    "Scan a mounted or imaged drive / folder (a suspect disk, an external drive, a copied "
    "profile) instead of this computer.";
const char* const EXPORT_HINT = "Save the currently filtered rows from the active tab as CSV.";
const char* const ABOUT_HINT =
    "About this viewer: its version, the display time zone and the update settings.";

// Draws one item, records its rect under `name` and adds `hint` as hover text unless it is null
// (the pin item passes null); returns only the click.
bool nav_item(const Palette& p, std::string_view name, NavLook look, const char* hint,
              bool selected, std::optional<std::uint32_t> count, bool expanded) {
    const Response r = sidebar_nav_item(p, look.glyph, look.label, selected, count, expanded);
    remember_item(name, r);
    if (hint) add_hover_text(r, hint);
    return r.clicked;
}

// 4 points, the 6-point separator, then 4 points, each on top of the pushed item spacing.
void group_gap(const Palette& p, float width) {
    add_space(4.f);
    separator_line(p, width);
    add_space(4.f);
}

void sidebar_scan_items(const Palette& p, const SidebarView& view, bool expanded,
                        SidebarActions& out) {
    // While a scan runs, both items are drawn disabled, so neither can report a click.
    ImGui::BeginDisabled(view.scanning);
    out.scan_computer = nav_item(p, "side_scan_computer", first_scan_item(view.has_data),
                                 SCAN_COMPUTER_HINT, false, {}, expanded);
    out.scan_folder = nav_item(p, "side_scan_drive", {icons::FOLDER_OPEN, "SCAN DRIVE"},
                               SCAN_DRIVE_HINT, false, {}, expanded);
    ImGui::EndDisabled();
}

void sidebar_tab_items(const Palette& p, const SidebarView& view, bool expanded,
                       SidebarActions& out) {
    ImGui::BeginDisabled(!view.has_data);
    // The generic lambda is called once per artifact type, so `Artifact` is a different type each
    // time; TEXTS supplies the texts and glyph, and TAB indexes the counts.
    for_each_artifact([&](auto artifact) {
        using Artifact = decltype(artifact);
        const ArtifactTab& item = Artifact::TEXTS;
        const std::uint32_t count = view.counts[static_cast<std::size_t>(Artifact::TAB)];
        // Copied into strings so that NavLook and nav_item get NUL-terminated pointers; the
        // strings live until this call of the lambda ends.
        const std::string label(item.label), hint(item.hint);
        // Selected when the view's current tab is this one; a zero count shows no pill. A click
        // stores this tab in show_tab.
        if (nav_item(p, item.side_item, {item.glyph, label.c_str()}, hint.c_str(),
                     view.tab == Artifact::TAB, tab_pill(count), expanded))
            out.show_tab = Artifact::TAB;
    });
    ImGui::EndDisabled();
}

void sidebar_export_item(const Palette& p, const SidebarView& view, bool expanded,
                         SidebarActions& out) {
    ImGui::BeginDisabled(!view.has_data);
    out.export_csv = nav_item(p, "side_export", {icons::FLOPPY_DISK, "EXPORT CSV"}, EXPORT_HINT,
                              false, {}, expanded);
    ImGui::EndDisabled();
}

// Laid out from the bottom edge upwards: ABOUT, then Expand/Collapse lowest.
void sidebar_footer_items(const Palette& p, bool& pinned, bool expanded, SidebarActions& out) {
    // Reserves two items and one gap above the padded bottom. For a window at y 0 that is 800
    // high: bottom 792, top 792 - 80 - 6 = 706. If the groups above already end lower than that,
    // the footer follows them instead of overlapping them.
    const float bottom = ImGui::GetWindowPos().y + ImGui::GetWindowHeight() - PADDING.y;
    const float top = bottom - 2 * ITEM_SIZE - ITEM_SPACING_Y;
    ImGui::SetCursorScreenPos(
        ImVec2(ImGui::GetCursorScreenPos().x, std::max(top, ImGui::GetCursorScreenPos().y)));
    out.open_about =
        nav_item(p, "side_about", {icons::INFO, "ABOUT"}, ABOUT_HINT, false, {}, expanded);
    // The only click the panel acts on itself: it flips the caller's pinned flag, which takes
    // effect in the next frame's width.
    if (nav_item(p, "side_pin", pin_item(pinned), nullptr, false, {}, expanded)) pinned = !pinned;
}

void side_panel_body(const Palette& p, bool& pinned, const SidebarView& view, bool expanded,
                     SidebarActions& out) {
    // Must stay paired with the PopStyleVar at the end of the body.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.f, ITEM_SPACING_Y));
    // The panel width less 6 points of padding on each side: 188 - 12 = 176 expanded, and 52 - 12
    // = 40 collapsed.
    const float width = expanded ? 176.f : ITEM_SIZE;
    sidebar_scan_items(p, view, expanded, out);
    group_gap(p, width);
    sidebar_tab_items(p, view, expanded, out);
    group_gap(p, width);
    sidebar_export_item(p, view, expanded, out);
    sidebar_footer_items(p, pinned, expanded, out);
    ImGui::PopStyleVar();
}

}  // namespace

// Row counts are size_t and are clamped to UINT32_MAX before narrowing. has_data is taken from the
// caller and is not derived from the counts.
SidebarView sidebar_view(const ViewerApp& app, bool has_data) {
    // Aggregate order: counts, tab, scanning, has_data.
    SidebarView view{{}, app.tab, app.scanning, has_data};
    for_each_artifact([&](auto artifact) {
        using Artifact = decltype(artifact);
        view.counts[static_cast<std::size_t>(Artifact::TAB)] = static_cast<std::uint32_t>(
            std::min<std::size_t>(Artifact::rows(app).size(), UINT32_MAX));
    });
    return view;
}

bool side_panel_expanded(bool pinned, bool hovered) { return pinned || hovered; }

float side_panel_width(bool pinned, bool hovered) {
    return side_panel_expanded(pinned, hovered) ? SIDE_PANEL_EXPANDED_WIDTH
                                                : SIDE_PANEL_COLLAPSED_WIDTH;
}

NavLook first_scan_item(bool has_data) {
    return has_data ? NavLook{icons::ARROW_CLOCKWISE, "RESCAN"}
                    : NavLook{icons::MAGNIFYING_GLASS, "SCAN COMPUTER"};
}

NavLook pin_item(bool pinned) {
    return pinned ? NavLook{icons::CARET_LEFT, "Collapse"} : NavLook{icons::CARET_RIGHT, "Expand"};
}

std::optional<std::uint32_t> tab_pill(std::uint32_t count) {
    if (count == 0) return std::nullopt;
    return count;
}

SidebarActions draw_side_panel(UiContext&, const Palette& p, bool& pinned, bool& hovered,
                               const SidebarView& view) {
    // `hovered` still holds the previous frame's value here, because it is only rewritten after
    // the panel is drawn.
    const bool expanded = side_panel_expanded(pinned, hovered);
    const ImVec2 pos = work_pos();
    const ImVec2 size(side_panel_width(pinned, hovered), work_size().y);
    SidebarActions out;
    // When begin_panel returns false, the body is skipped, but the separator and end_panel below
    // still run.
    if (begin_panel({"##side_panel", pos, size, PADDING, p.panel})) {
        remember_item("side_panel", {.min = pos, .max = ImVec2(pos.x + size.x, pos.y + size.y)});
        side_panel_body(p, pinned, view, expanded, out);
    }
    // The separator along the panel's inner edge.
    const float edge = pos.x + size.x - 0.5f;
    // The inner edge sits at right - 0.5 so the 1-point line covers the panel's last pixel column.
    // The clip is widened to the whole panel (not intersected) so the padded clip does not hide
    // it.
    ImGui::PushClipRect(pos, ImVec2(pos.x + size.x, pos.y + size.y), false);
    ImGui::GetWindowDrawList()->AddLine(ImVec2(edge, pos.y), ImVec2(edge, pos.y + size.y),
                                        draw_color(p.border), 1.f);
    ImGui::PopClipRect();
    end_panel();

    // A plain rectangle test on the raw pointer, edges included, against this frame's width. An
    // invalid position (pointer outside the window) counts as not hovered; while collapsed, the
    // pointer must enter the 52-point strip before the panel widens.
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    hovered = ImGui::IsMousePosValid(&mouse) && mouse.x >= pos.x && mouse.x <= pos.x + size.x &&
              mouse.y >= pos.y && mouse.y <= pos.y + size.y;
    return out;
}

}  // namespace corvane
