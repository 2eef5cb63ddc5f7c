// The whole main window on the headless harness: a ViewerApp, the kit's theme
// and one update_viewer per frame, with its controls found by the names the
// panels give them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "main/app/frame.h"
#include "main/model/viewer_app.h"
#include "main/panels/item_rects.h"
#include "support/harness.h"
#include "theme/theme.h"

namespace corvane::test {

struct ViewerFrames {
    Harness h;
    ViewerApp app;

    explicit ViewerFrames(float width = 1240.f, float height = 780.f) : h(width, height) {
        apply_theme(h.context(), false);
        // The pointer starts outside the window, as before the user moves it.
        h.move_mouse(ImVec2(-1000.f, -1000.f));
    }

    void frame() {
        h.frame([&] { update_viewer(app, h.ui()); });
    }

    // Where `name` was drawn in the latest frame; fails the test when it was not.
    ImRect rect(std::string_view name) {
        const auto item = remembered_item(name);
        EXPECT_TRUE(item.has_value()) << name << " was not drawn";
        return item ? item->rect : ImRect();
    }
    bool drawn(std::string_view name) { return remembered_item(name).has_value(); }
    bool enabled(std::string_view name) {
        const auto item = remembered_item(name);
        EXPECT_TRUE(item.has_value()) << name << " was not drawn";
        return item && item->enabled;
    }

    // Clicks the middle of `name` as drawn in the latest frame, then parks the
    // pointer far away (a click takes three frames; one more follows).
    void click(std::string_view name) {
        h.click(rect(name).GetCenter(), [&] { update_viewer(app, h.ui()); });
        h.move_mouse(ImVec2(-1000.f, -1000.f));
        frame();
    }

    // Marks the lists stale and runs a frame, as new rows from a scan do.
    void settle() {
        app.dirty = true;
        frame();
    }

    ImGuiWindow* window(const char* name) { return ImGui::FindWindowByName(name); }
};

// Rows of each kind for one browser profile, with distinct URLs.
void add_rows(ViewerApp& app, std::string_view browser, std::size_t history,
              std::size_t bookmarks = 0, std::size_t downloads = 0, std::size_t extensions = 0);

}  // namespace corvane::test
