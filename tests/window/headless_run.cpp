// Runs the viewer's frames headless, with the kit's fonts, through the steps
// the real-window test takes (scan this computer, search, time range, chip,
// Clear), then exports every table into USERPROFILE's Documents folder: what
// the real window must write for the same profiles. Prints the row counts
// ("rows H B D E") and the History counts after the filters ("counts S T").
// Run it in the real window's environment (HOME, XDG_CONFIG_HOME, TMPDIR)
// with USERPROFILE pointing elsewhere.
//   headless_run scan: only scans this computer, then prints the row counts
//   and each warning as the window lists it ("warning {}"), and ends with
//   status 0; status 1 when the scan did not end within a minute.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "main/app/app_object.h"
#include "main/app/frame.h"
#include "main/export/csv_export.h"
#include "main/panels/item_rects.h"
#include "support/harness.h"

namespace corvane {
namespace {

struct Run {
    test::Harness h{1240.f, 780.f};
    ViewerApp app;

    Run() {
        CreationContext creation{h.ui(), nullptr};
        app = new_viewer_app(creation);
        h.build_fonts();
        h.move_mouse(ImVec2(-1000, -1000));
        frame();
    }
    void frame() {
        h.frame([&] { update_viewer(app, h.ui()); });
    }
    void click(const char* name) {
        const auto item = remembered_item(name);
        if (!item) {
            std::fprintf(stderr, "headless_run: %s not drawn\n", name);
            std::exit(1);
        }
        h.click(item->rect.GetCenter(), [&] { update_viewer(app, h.ui()); });
        h.move_mouse(ImVec2(-1000, -1000));
        frame();
    }
};

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    using namespace corvane;
    const bool scan_only = argc == 2 && std::string_view(argv[1]) == "scan";
    Run r;
    r.click("scan_computer");
    const auto started = std::chrono::steady_clock::now();
    while (r.app.scanning && std::chrono::steady_clock::now() - started < std::chrono::minutes(1)) {
        r.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    r.frame();
    std::printf("rows %zu %zu %zu %zu\n", r.app.history.size(), r.app.bookmarks.size(),
                r.app.downloads.size(), r.app.extensions.size());
    if (scan_only) {
        for (const std::string& warning : r.app.warnings)
            std::printf("warning %s\n", warning.c_str());
        return r.app.scanning ? 1 : 0;
    }
    r.click("search");
    r.h.type("example");
    r.frame();
    r.frame();
    r.click("time_filter");
    r.click("time_last_30_days");
    r.click("chip_Chrome");
    std::printf("counts %zu %zu\n", r.app.filtered_history.size(), r.app.history.size());
    r.click("clear");
    for (Tab tab : {Tab::History, Tab::Bookmarks, Tab::Downloads, Tab::Extensions}) {
        r.app.tab = tab;
        export_csv(r.app);
        std::printf("export %s\n", r.app.status.c_str());
    }
    return 0;
}
