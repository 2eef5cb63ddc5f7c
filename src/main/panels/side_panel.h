// The side panel: the strip along the window's left edge that repeats the
// main commands as icon items (scan this computer, scan a folder, the four
// tables, CSV export, About). It widens to show its labels while the pointer
// was over it in the previous frame or while it is pinned open.
//
// It changes only its own two flags; every other click comes back as
// SidebarActions for the frame to act on after the panel is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "main/model/viewer_app.h"
#include "platform/window_runner.h"
#include "theme/palette.h"

namespace corvane {

// The side panel's clicks in one frame: each flag set only when its item was
// clicked.
struct SidebarActions {
    bool scan_computer = false;
    bool scan_folder = false;
    std::optional<Tab> show_tab;  // the table whose item was clicked
    bool export_csv = false;
    bool open_about = false;
    friend bool operator==(const SidebarActions&, const SidebarActions&) = default;
};

// What the panel shows of the data: the total rows of each table in Tab
// order, the current tab, whether a scan runs and whether any rows exist.
struct SidebarView {
    std::array<std::uint32_t, 4> counts{};
    Tab tab = Tab::History;
    bool scanning = false;
    bool has_data = false;
};

SidebarView sidebar_view(const ViewerApp& app, bool has_data);

inline constexpr float SIDE_PANEL_EXPANDED_WIDTH = 188.f;
inline constexpr float SIDE_PANEL_COLLAPSED_WIDTH = 52.f;

// Expanded for the whole frame when pinned or when the pointer was over the
// panel in the previous frame.
bool side_panel_expanded(bool pinned, bool hovered);
float side_panel_width(bool pinned, bool hovered);

// The first scan item: "SCAN COMPUTER" with the magnifying glass before any
// rows exist, "RESCAN" with the clockwise arrow after.
struct NavLook {
    const char* glyph;
    const char* label;
};
NavLook first_scan_item(bool has_data);

// The footer's last item: "Expand" (caret right) or, pinned, "Collapse"
// (caret left).
NavLook pin_item(bool pinned);

// A tab item's count pill: none at zero.
std::optional<std::uint32_t> tab_pill(std::uint32_t count);

// Draws the panel at the left edge of the window for this frame, flips
// `pinned` on a click of Expand/Collapse and sets `hovered` to whether the
// pointer's latest known position lies inside the panel (edges included).
// Returns this frame's clicks.
SidebarActions draw_side_panel(UiContext& ui, const Palette& p, bool& pinned, bool& hovered,
                               const SidebarView& view);

}  // namespace corvane
