// A headless About window: its own data folder (APPDATA) and temporary
// folder (TMPDIR; on Windows TMP and TEMP), the kit's fonts, the named item rectangles read back
// from the file the kit writes them to, and clicks by item name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "about/about_state.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "support/temp_tree.h"
#include "theme/item_rects.h"
#include "theme/palette.h"

namespace corvane::test {

inline constexpr const char* TEST_DISPLAY_NAME = "Corvane Raruviziz Browser Viewer";

class AboutUi : public ::testing::Test {
  protected:
    explicit AboutUi(float screen_height = 1400.f);

    // One host frame: the install is taken in every frame, the window is
    // drawn only while open.
    void frame();
    void frames(int n);
    void open_window();  // sets open and runs frames until the window settles

    // The named items of the last frame.
    ItemRects rects() const;
    bool has(const std::string& name) const;
    ImVec2 centre(const std::string& name) const;
    void click(const std::string& name);
    void click_at(ImVec2 pos);
    void press(ImGuiKey key);

    // settings.ini's text, or "<missing>".
    std::string settings_file() const;
    // Runs frames until `done` or about ten seconds have passed.
    bool frames_until(const std::function<bool()>& done);

    TempTree appdata_, tmp_, rects_dir_;
    ScopedEnv env_appdata_;
    ScopedTempFolder env_tmp_;
    ScopedEnv env_rects_;
    Harness h_;
    Palette pal_ = palette(false);
    AboutState state_;
    std::vector<std::string> zones_;   // what on_display_timezone was called with
    std::vector<std::string> opened_;  // what open_url was called with
};

}  // namespace corvane::test
