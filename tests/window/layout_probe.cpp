// Runs the viewer's frames headless, with the kit's fonts, through the steps
// the real-window test takes, and prints where each named control is drawn
// after each step, so that the test can click it in the real window:
//   "<step> <name> <centre x> <centre y>" per line.
// The environment (LOCALAPPDATA, APPDATA, TMPDIR) must be the one the real
// window runs in, so that the scan finds the same profiles. At the end it
// exports every table into USERPROFILE's Documents folder.
//   usage: layout_probe WIDTH HEIGHT
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "main/app/app_object.h"
#include "main/app/frame.h"
#include "main/export/csv_export.h"
#include "main/panels/item_rects.h"
#include "support/harness.h"
#include "theme/theme.h"

namespace corvane {
namespace {

const char* const NAMES[] = {
    "scan_computer", "scan_folder",    "tab_history",  "tab_bookmarks",
    "tab_downloads", "tab_extensions", "search",       "time_filter",
    "clear",         "chip Chrome",    "chip Firefox", "export_csv",
    "theme_switch",  "Last 30 days",   "table_area",   "side_export",
};

struct Probe {
    test::Harness h;
    ViewerApp app;

    Probe(float w, float hgt) : h(w, hgt) {
        CreationContext creation{h.ui(), nullptr};
        app = new_viewer_app(creation);
        h.build_fonts();
        h.move_mouse(ImVec2(-1000, -1000));
        frame();
    }
    void frame() {
        h.frame([&] { update_viewer(app, h.ui()); });
    }
    void print(const char* step) {
        for (const char* name : NAMES) {
            if (auto item = remembered_item(name)) {
                const ImVec2 c = item->rect.GetCenter();
                std::printf("%s %s %d %d\n", step, name, static_cast<int>(c.x),
                            static_cast<int>(c.y));
            }
        }
    }
    void click(const char* name) {
        const auto item = remembered_item(name);
        if (!item) {
            std::fprintf(stderr, "layout_probe: %s not drawn\n", name);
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    Probe p(std::stof(argv[1]), std::stof(argv[2]));
    p.print("start");
    p.click("scan_computer");
    for (int i = 0; i < 2000 && p.app.scanning; ++i) {
        p.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    p.frame();
    p.print("scanned");
    std::printf("rows %zu %zu %zu %zu\n", p.app.history.size(), p.app.bookmarks.size(),
                p.app.downloads.size(), p.app.extensions.size());
    p.click("search");
    p.h.type("example");
    p.frame();
    p.frame();
    p.print("searched");
    p.click("time_filter");
    p.print("combo");
    p.click("Last 30 days");
    p.print("timed");
    p.click("chip Chrome");
    p.print("chipped");
    // What the counts row reads now, for the test's log.
    std::printf("counts %zu %zu\n", p.app.filtered_history.size(), p.app.history.size());
    p.click("clear");
    p.print("cleared");
    // Each table exported as the window shows it, for the test to compare
    // with what the real window writes (into USERPROFILE's Documents).
    for (Tab tab : {Tab::History, Tab::Bookmarks, Tab::Downloads, Tab::Extensions}) {
        p.app.tab = tab;
        export_csv(p.app);
    }
    std::printf("export %s\n", p.app.status.c_str());
    return 0;
}
