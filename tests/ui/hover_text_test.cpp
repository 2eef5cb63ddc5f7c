// Hover texts: wrapped at a readable width and kept inside the window,
// however long; the status text cut with "…" and shown whole on hover.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>

#include "viewer_frames.h"

namespace corvane {
namespace {

using test::ViewerFrames;

// The tooltip shown in the latest frame, or null.
ImGuiWindow* tooltip() {
    ImGuiWindow* w = ImGui::FindWindowByName("##Tooltip_00");
    return w && w->Active ? w : nullptr;
}

void hover(ViewerFrames& v, std::string_view item) {
    v.h.move_mouse(v.rect(item).GetCenter());
    for (int i = 0; i < 3; ++i) v.frame();
}

TEST(HoverText, WrappedInsideTheWindowHoweverLong) {
    // A URL of 2,000 characters without a blank, as the status text.
    const std::string url = "https://example.com/" + std::string(1980, 'a');
    struct Case {
        const char* what;
        const char* item;
        std::string status;
        float width, height;
    };
    const Case cases[] = {
        {"the folder scan's hint", "scan_folder", INTRO_STATUS, 1240, 780},
        {"the folder scan's hint in the smallest window", "scan_folder", INTRO_STATUS, 900, 560},
        {"a status of 2,000 characters", "status_text", url, 1240, 780},
    };
    for (const Case& c : cases) {
        ViewerFrames v(c.width, c.height);
        v.app.status = c.status;
        v.frame();
        hover(v, c.item);
        ImGuiWindow* t = tooltip();
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_GE(t->Pos.x, 0) << c.what;
        EXPECT_GE(t->Pos.y, 0) << c.what;
        EXPECT_LE(t->Pos.x + t->Size.x, c.width) << c.what;
        EXPECT_LE(t->Pos.y + t->Size.y, c.height) << c.what;
        EXPECT_LE(t->Size.x, 480) << c.what << ": a readable width";
        EXPECT_GT(t->Size.y, 2 * ImGui::GetTextLineHeight()) << c.what << ": wrapped";
    }
}

TEST(HoverText, ALongStatusIsCutBeforeTheVersionAndShownWhole) {
    ViewerFrames v;
    v.app.status = "Exported 12 history rows to /home/investigator/" + std::string(200, 'd') +
                   "/corvane-browser-history.csv";
    v.frame();
    const ImRect text = v.rect("status_text");
    EXPECT_LT(text.Max.x, v.rect("theme_switch").Min.x - 8) << "stops short of the right part";
    hover(v, "status_text");
    ImGuiWindow* t = tooltip();
    ASSERT_NE(t, nullptr) << "the whole text on hover";
    // The tooltip holds every line of the whole text: far taller than one.
    EXPECT_GT(t->Size.y, 3 * ImGui::GetTextLineHeight());

    // A short status is whole: no tooltip.
    v.app.status = "Ready";
    v.h.move_mouse(ImVec2(-1000, -1000));
    v.frame();
    hover(v, "status_text");
    EXPECT_EQ(tooltip(), nullptr);
}

}  // namespace
}  // namespace corvane
