// The application's per-frame update.
#pragma once

#include "main/model/viewer_app.h"
#include "main/panels/side_panel.h"
#include "platform/window_runner.h"

namespace corvane {

// What the About window shows and sends for this program.
inline constexpr const char* ABOUT_DISPLAY_NAME = "Corvane Raruviziz Browser Viewer";
inline constexpr const char* ABOUT_PRODUCT_ID = "corvane-browser-viewer";
inline constexpr const char* ABOUT_VERSION = "1.0.0";

// One frame of the main window: drains the scan channel, keeps frames coming
// while a scan runs, refilters and sorts stale lists, then draws.
void update_viewer(ViewerApp& app, UiContext& ui);

// Hands the atlas the characters it has not been asked for yet (the rows'
// since the last frame, the search, status and progress texts) and asks for
// a frame when they make a rebuild due, which happens before that frame.
void ask_for_glyphs(ViewerApp& app, UiContext& ui);

// Acts on the side panel's clicks, in this order: a scan of this computer,
// the folder picker (only while no scan runs), the highest tab clicked, the
// CSV export, opening the About window.
void act_on_sidebar(ViewerApp& app, const SidebarActions& actions);

// Asks for a folder with the native picker and scans it; a cancelled picker
// changes nothing.
void pick_scan_folder(ViewerApp& app);

}  // namespace corvane
