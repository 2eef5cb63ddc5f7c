#include "main/app/frame.h"

#include <chrono>

#include "about/about_actions.h"
#include "about/about_window.h"
#include "about/timezone_choices.h"
#include "main/export/csv_export.h"
#include "main/model/display_zone.h"
#include "main/model/filter.h"
#include "main/model/scan_session.h"
#include "main/model/sort.h"
#include "main/panels/central_panel.h"
#include "main/panels/side_panel.h"
#include "main/panels/status_bar.h"
#include "platform/folder_picker.h"
#include "theme/fonts.h"
#include "theme/palette.h"
#include "theme/theme.h"

namespace corvane {

// One frame, in this order:
//
//   palette(light_theme)             the colours of the active theme
//   drain_scan_channel()             new rows, progress, the end of a scan
//   request_repaint_after(100 ms)    only while the scan still runs
//   refilter_rows() + sort_all_tables()   only when `dirty`
//   has_data(), taken once for the whole frame
//   ask_for_glyphs()                 characters new to the atlas: baked before the next frame
//   draw_side_panel()                its clicks: SidebarActions
//   poll_about_install()             every frame: a finished install ends the process
//   about_window()                   only while app.about.open; its clicks: AboutClicks
//   draw_status_bar()                its click: the theme switch
//   draw_central_panel()             its clicks and edits: CentralActions
//   act_on_frame()                   all of them, in the order it documents
//
// Nothing that draws changes ViewerApp: every surface returns what was
// clicked, and the frame acts on it once everything is drawn, so each
// surface of one frame shows the same state. The side panel is placed
// first and takes the full height; the status bar and the central panel
// share the width to its right.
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
    ask_for_glyphs(app, ui);

    FrameClicks clicks;
    const float side_width = side_panel_width(app.sidebar_pinned, app.sidebar_hovered);
    clicks.side =
        draw_side_panel(ui, pal, app.sidebar_pinned, app.sidebar_hovered, sidebar_view(app, data));

    poll_about_install(app.about);
    if (app.about.open)
        clicks.about = about_window(ui, app.about, pal, ABOUT_DISPLAY_NAME, ABOUT_VERSION);

    clicks.theme =
        draw_status_bar(ui, pal, app.status, app.scanning, data, !app.light_theme, side_width);
    clicks.central = draw_central_panel(ui, pal, app, data, side_width);
    act_on_frame(app, ui, clicks);
}

void act_on_frame(ViewerApp& app, UiContext& ui, const FrameClicks& clicks) {
    act_on_sidebar(app, clicks.side);
    act_on_about(app.about, clicks.about, ABOUT_PRODUCT_ID, ABOUT_VERSION, ui.repaint);
    if (clicks.about.zone)
        app.display_zone = open_display_zone(effective_display_timezone(app.about.settings));
    if (clicks.theme) {
        app.light_theme = !app.light_theme;
        apply_theme(ui.imgui, app.light_theme);
    }
    const CentralActions& c = clicks.central;
    apply_filter_edits(app, c.filter);
    if (c.show_tab) app.tab = *c.show_tab;
    if (c.sort_click) act_on_header_click(app, *c.sort_click);
    if (c.scan_computer) start_scan(app, std::nullopt);
    if (c.scan_folder && !app.scanning) pick_scan_folder(app);
    if (c.export_csv) export_csv(app);
}

void act_on_header_click(ViewerApp& app, SortKey key) {
    // The table on screen is always the selected tab's.
    apply_header_click(sort_state(app, app.tab), key);
    sort_all_tables(app);
}

void ask_for_glyphs(ViewerApp& app, UiContext& ui) {
    // The rows were noted as they arrived; these few texts change in place.
    note_code_points(app.code_points, app.search);
    note_code_points(app.code_points, app.status);
    note_code_points(app.code_points, app.progress_text);
    if (app.code_points.fresh.empty()) return;
    if (want_glyphs(take_fresh_code_points(app.code_points))) ui.repaint.request_repaint();
}

void act_on_sidebar(ViewerApp& app, const SidebarActions& actions) {
    if (actions.scan_computer) start_scan(app, std::nullopt);
    if (actions.scan_folder && !app.scanning) pick_scan_folder(app);
    if (actions.show_tab) app.tab = *actions.show_tab;
    if (actions.export_csv) export_csv(app);
    if (actions.open_about) app.about.open = true;
}

void pick_scan_folder(ViewerApp& app) {
    if (auto folder = pick_folder("Select a drive or folder to scan for browser data"))
        start_scan(app, std::move(folder));
}

}  // namespace corvane
