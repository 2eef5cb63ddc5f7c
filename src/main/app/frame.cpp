#include "main/app/frame.h"

#include <chrono>

#include "main/model/filter.h"
#include "main/model/scan_session.h"
#include "main/model/sort.h"
#include "main/panels/interim_panels.h"
#include "platform/folder_picker.h"
#include "theme/palette.h"
#include "theme/theme.h"

namespace corvane {

// One frame, in this order:
//
//   palette(light_theme)             the colours of the active theme
//   drain_scan_channel()             new rows, progress, the end of a scan
//   request_repaint_after(100 ms)    only while the scan still runs
//   refilter_rows() + sort_all_tables()   only when `dirty`
//   status bar, central panel        drawing only; clicks come back as actions
void update_viewer(ViewerApp& app, UiContext& ui) {
    const Palette pal = palette(app.light_theme);
    if (app.scan_rx) drain_scan_channel(app);
    if (app.scanning) ui.repaint.request_repaint_after(std::chrono::milliseconds(100));
    if (app.dirty) {
        refilter_rows(app);
        sort_all_tables(app);
        app.dirty = false;
    }
    const bool data = has_data(app);

    if (draw_interim_status_bar(ui, pal, app, data)) {
        app.light_theme = !app.light_theme;
        apply_theme(ui.imgui, app.light_theme);
    }
    draw_interim_central_panel(ui, pal, app, data);
}

void pick_scan_folder(ViewerApp& app) {
    if (auto folder = pick_folder("Select a drive or folder to scan for browser data"))
        start_scan(app, std::move(folder));
}

}  // namespace corvane
