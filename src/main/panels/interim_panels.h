// Plain panels that keep the window usable until the styled side panel,
// status bar and central panel replace them: scan buttons, progress, row
// counts, warnings and the status text.
#pragma once

#include "main/model/viewer_app.h"
#include "platform/window_runner.h"
#include "theme/palette.h"

namespace corvane {

// Draws the status bar along the bottom; returns true when its theme switch
// was clicked.
bool draw_interim_status_bar(UiContext& ui, const Palette& pal, ViewerApp& app, bool has_data);

// Draws the rest of the window: the scan controls and what the scan found.
void draw_interim_central_panel(UiContext& ui, const Palette& pal, ViewerApp& app, bool has_data);

}  // namespace corvane
