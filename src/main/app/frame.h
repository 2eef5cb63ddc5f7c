// The application's per-frame update.
#pragma once

#include "about/about_actions.h"
#include "main/model/viewer_app.h"
#include "main/panels/central_panel.h"
#include "main/panels/side_panel.h"
#include "platform/window_runner.h"

namespace corvane {

// What the About window shows and sends for this program.
inline constexpr const char* ABOUT_DISPLAY_NAME = "Corvane Raruviziz Browser Viewer";
inline constexpr const char* ABOUT_PRODUCT_ID = "corvane-browser-viewer";
inline constexpr const char* ABOUT_VERSION = "1.0.0";

// One frame of the main window: drains the scan channel, keeps frames coming
// while a scan runs, refilters and sorts stale lists, draws, then acts on
// what was clicked.
void update_viewer(ViewerApp& app, UiContext& ui);

// Hands the atlas the characters it has not been asked for yet (the rows'
// since the last frame, the search, status and progress texts) and asks for
// a frame when they make a rebuild due, which happens before that frame.
void ask_for_glyphs(ViewerApp& app, UiContext& ui);

// Every surface's clicks of one frame.
struct FrameClicks {
    SidebarActions side;
    AboutClicks about;
    bool theme = false;  // the status bar's theme switch
    CentralActions central;
};

// Acts on one frame's clicks, in this order: the side panel's
// (act_on_sidebar), the About window's (act_on_about, then a picked zone
// becomes the display zone), the theme switch,
// then the central panel's: the filter edits, the tab, the header click
// (re-sorting at once), a scan of this computer, the folder picker (only
// while no scan runs) and the CSV export. A click that starts a scan
// comes before any other that would start one, so a second is ignored.
void act_on_frame(ViewerApp& app, UiContext& ui, const FrameClicks& clicks);

// A click on the header of `key` in the table on screen: applies it to the
// selected tab's SortState and re-sorts all four lists.
void act_on_header_click(ViewerApp& app, SortKey key);

// Acts on the side panel's clicks, in this order: a scan of this computer,
// the folder picker (only while no scan runs), the tab clicked, the
// CSV export, opening the About window.
void act_on_sidebar(ViewerApp& app, const SidebarActions& actions);

// Asks for a folder with the native picker and scans it; a cancelled picker
// changes nothing.
void pick_scan_folder(ViewerApp& app);

}  // namespace corvane
