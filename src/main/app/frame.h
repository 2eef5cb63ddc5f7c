// The application's per-frame update.
#pragma once

#include "main/model/viewer_app.h"
#include "platform/window_runner.h"

namespace corvane {

// One frame of the main window: drains the scan channel, keeps frames coming
// while a scan runs, refilters and sorts stale lists, then draws.
void update_viewer(ViewerApp& app, UiContext& ui);

// Asks for a folder with the native picker and scans it; a cancelled picker
// changes nothing.
void pick_scan_folder(ViewerApp& app);

}  // namespace corvane
