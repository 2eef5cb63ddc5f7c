/*
 * Runs the About window headless, as the host would, for the UI tests. The constructor points
 * APPDATA, the temporary folder and the item-rectangle variable at private temporary trees. It
 * then prepares the fonts, the theme and rectangle recording, and makes a fresh state whose server
 * cannot answer. frame() mirrors a host frame: the install result is polled every frame, while the
 * window is drawn and its clicks acted on only while open. The kit writes each frame's named
 * rectangles to rects.txt, which rects(), has() and centre() read back, so click() finds an item
 * by its name. The constructor can use appdata_.path() and the other trees because the header
 * declares them before the ScopedEnv members and the Harness, so they are built first.
 */
#include "about_ui_fixture.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "about/about_actions.h"
#include "about/about_window.h"
#include "theme/theme.h"

namespace corvane::test {

// The harness is 1240 wide; only the height varies, such as 400 for the low-screen tests.
AboutUi::AboutUi(float screen_height)
    : env_appdata_("APPDATA", appdata_.path().string()),
      env_tmp_(tmp_.path()),
      env_rects_(ITEM_RECTS_ENV, (rects_dir_.path() / "rects.txt").string()),
      h_(1240.f, screen_height) {
    // Fonts are installed and the theme applied before build_fonts, and rectangle recording is
    // enabled before any frame, so that the first frame already writes rects.txt.
    install_fonts(h_.context());
    apply_theme(h_.context(), false);
    h_.build_fonts();
    enable_item_rects(h_.context());
    state_ = new_about_state();
    // Nothing listens there: a worker started by a click fails quickly.
    state_.services.server_base = "https://127.0.0.1:9";
    // Both host callbacks only record their argument, so tests can check what a click would have
    // shown or opened without touching the system.
    state_.on_display_timezone = [this](std::string_view id) { zones_.emplace_back(id); };
    state_.open_url = [this](const std::string& url) { opened_.push_back(url); };
}

void AboutUi::frame() {
    // The same body as in click_at, so a click frame and a plain frame take results and act on
    // clicks alike.
    h_.frame([&] {
        poll_about_install(state_);
        if (state_.open) {
            const AboutClicks clicks =
                about_window(h_.ui(), state_, pal_, TEST_DISPLAY_NAME, "1.0.0");
            act_on_about(state_, clicks, "corvane-browser-viewer", "1.0.0", h_.ui().repaint);
        }
    });
}

void AboutUi::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void AboutUi::open_window() {
    state_.open = true;
    frames(3);
}

ItemRects AboutUi::rects() const {
    ItemRects out;
    // Each line holds a name, then x, y, width and height. A repeated name keeps its last
    // rectangle, reading stops at the first line that does not parse, and a missing file gives an
    // empty map.
    std::ifstream in(rects_dir_.path() / "rects.txt");
    std::string name;
    ItemRect r;
    while (in >> name >> r.x >> r.y >> r.width >> r.height) out[name] = r;
    return out;
}

bool AboutUi::has(const std::string& name) const { return rects().count(name) > 0; }

// The centre is x + width/2 and y + height/2, so a rectangle at x 10 with width 100 gives 60.
ImVec2 AboutUi::centre(const std::string& name) const {
    const ItemRects all = rects();
    auto it = all.find(name);
    EXPECT_NE(it, all.end()) << name << " was not drawn";
    // A name that was not drawn fails the test without stopping it and yields a point off the
    // window, so the click that follows lands on nothing.
    if (it == all.end()) return ImVec2(-100, -100);
    return ImVec2(float(it->second.x) + float(it->second.width) * 0.5f,
                  float(it->second.y) + float(it->second.height) * 0.5f);
}

void AboutUi::click(const std::string& name) { click_at(centre(name)); }

void AboutUi::click_at(ImVec2 pos) {
    // The click is delivered during a frame that runs the host body, so the clicked widget reports
    // it through about_window and act_on_about acts on it in that same frame.
    h_.click(pos, [&] {
        poll_about_install(state_);
        if (state_.open) {
            const AboutClicks clicks =
                about_window(h_.ui(), state_, pal_, TEST_DISPLAY_NAME, "1.0.0");
            act_on_about(state_, clicks, "corvane-browser-viewer", "1.0.0", h_.ui().repaint);
        }
    });
    frame();  // the rectangles of what the click changed
}

// The key is held down for one frame and released in the next, so the window sees both the press
// and the release.
void AboutUi::press(ImGuiKey key) {
    h_.key(key, true);
    frame();
    h_.key(key, false);
    frame();
}

std::string AboutUi::settings_file() const {
    // The file is read in binary mode, so line endings are compared exactly, for example
    // "check_updates_weekly=true\n".
    std::ifstream in(appdata_.path() / "Corvane" / "settings.ini", std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool AboutUi::frames_until(const std::function<bool()>& done) {
    // 500 rounds with 20 ms pauses bound the wait to about ten seconds plus the frames' own time;
    // done is tested after each frame, so a result taken in that frame counts at once.
    for (int i = 0; i < 500; ++i) {
        frame();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace corvane::test
