// The central panel: the wordmark and heading, the scan controls with the
// scan's progress, the tab bar, the filter card, the counts row with the
// Export CSV button, the current table (or its empty state) in a card and,
// after a scan that reported problems, the collapsible extraction warnings.
// Drawing it changes nothing: its clicks and edits come back as
// CentralActions for the frame to act on after every panel is drawn.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "main/model/viewer_app.h"
#include "main/panels/filter_card.h"
#include "platform/window_runner.h"
#include "theme/palette.h"

namespace corvane {

// The primary scan button's glyph and label: "Scanning..." while a scan
// runs, else "SCAN COMPUTER" before any rows and "RESCAN" after.
struct ScanButtonLook {
    const char* glyph;
    const char* label;
};
ScanButtonLook primary_scan_button(bool scanning, bool has_data);

// The progress label and bar show only while scanning with a known total;
// the bar is filled to done / total, capped at 1.
bool shows_progress(const ViewerApp& app);
float progress_fraction(std::size_t done, std::size_t total);

// "{label}  {count}" with the count's thousands separated.
std::string tab_button_text(std::string_view label, std::size_t count);

// The counts row's number: the shown rows, then "  /  {} total" only when the
// filters hide some.
std::string counts_text(std::size_t shown, std::size_t total);

// "URLs", "bookmarks", "downloads" or "extensions".
std::string_view kind_word(Tab tab);

// The counts row's Export CSV button is enabled only while rows are shown.
bool export_enabled(std::size_t shown);

// "⚠  {} extraction warning{} (click to expand)". The header's open state is
// kept under an identity made of this text, so a new count starts closed.
std::string warnings_header_text(std::size_t count);

// "No history loaded yet." and its kin.
std::string_view empty_state_title(Tab tab);

// The table is drawn when its tab has rows or a scan runs (even when the
// filters hide every row); otherwise the empty state.
bool shows_table(const ViewerApp& app);

// The smallest height the table area is given, whatever else needs room.
inline constexpr float TABLE_MIN_HEIGHT = 200.f;

// How the height left for the table area is shared with what follows it.
// `avail` is the height from the table area's top to the panel's bottom;
// `below` what follows the table area with the warnings list closed (the
// card's bottom margin, the warnings header and the spaces). An open list
// gets what the table leaves above its minimum, `list_min` at least (as far
// as it needs), and at most its natural height; it scrolls inside that.
struct LowerLayout {
    float table_height = 0;
    float list_height = 0;
};
LowerLayout lower_layout(float avail, float below, bool list_open, float list_natural,
                         float list_min);

// The central panel's clicks and edits in one frame, each set only when it
// happened.
struct CentralActions {
    bool scan_computer = false;         // the primary scan button
    bool scan_folder = false;           // "Scan a Drive / Folder..."
    std::optional<Tab> show_tab;        // a tab button
    FilterEdits filter;                 // the filter card
    bool export_csv = false;            // Export CSV
    std::optional<SortKey> sort_click;  // a header of the current table
    friend bool operator==(const CentralActions&, const CentralActions&) = default;
};

// The panel's contents, drawn into the current region.
CentralActions central_panel_body(const Palette& p, const ViewerApp& app, bool has_data);

// The panel itself: from `left` to the window's right edge, above the status
// bar, filled with `bg`, 16 points of margin left and right and 4 top and
// bottom.
CentralActions draw_central_panel(UiContext& ui, const Palette& p, const ViewerApp& app,
                                  bool has_data, float left);

}  // namespace corvane
