// The status bar: the dot's colour by state, the theme switch's look, and a
// click on it flipping the theme from the next frame's palette on.
#include "main/panels/status_bar.h"

#include <gtest/gtest.h>

#include "theme/color.h"
#include "theme/icons.h"
#include "viewer_frames.h"

namespace corvane {
namespace {

using test::ViewerFrames;

TEST(StatusBar, DotColourByState) {
    struct Case {
        bool scanning, has_data;
        Color32 Palette::*color;
    };
    const Case cases[] = {
        {false, false, &Palette::text_muted},
        {true, false, &Palette::blue},
        {true, true, &Palette::blue},  // rows of the running scan do not make it green
        {false, true, &Palette::green},
    };
    for (bool light : {false, true}) {
        const Palette p = palette(light);
        for (const Case& c : cases)
            EXPECT_EQ(status_dot_color(p, c.scanning, c.has_data), p.*c.color)
                << c.scanning << c.has_data;
    }
}

TEST(StatusBar, SwitchShowsTheThemeAClickTurnsOn) {
    EXPECT_EQ(theme_switch_look(true).glyph, std::string_view(icons::SUN));
    EXPECT_EQ(theme_switch_look(true).hover_text, std::string_view("Switch to light theme"));
    EXPECT_EQ(theme_switch_look(false).glyph, std::string_view(icons::MOON));
    EXPECT_EQ(theme_switch_look(false).hover_text, std::string_view("Switch to dark theme"));
}

TEST(StatusBar, SitsAlongTheBottomRightOfTheSidePanel) {
    ViewerFrames v(1240, 780);
    v.frame();
    ImGuiWindow* bar = v.window("##status_bar");
    EXPECT_EQ(bar->Pos.x, 52);
    EXPECT_EQ(bar->Pos.y, 780 - 24);
    EXPECT_EQ(bar->Size.x, 1240 - 52);
    EXPECT_EQ(bar->Size.y, 24);
    EXPECT_EQ(v.rect("theme_switch").Max.x, 1240 - 12);
}

TEST(StatusBar, ThemeSwitchFlipsTheThemeAtOnce) {
    ViewerFrames v;
    v.frame();
    v.click("theme_switch");
    EXPECT_TRUE(v.app.light_theme);
    // apply_theme ran: the toolkit's own text colour is the light theme's.
    const ImVec4 text = ImGui::GetStyle().Colors[ImGuiCol_Text];
    const ImVec4 light = to_imgui_vec4(palette(true).text);
    EXPECT_EQ(text.x, light.x);
    EXPECT_EQ(text.z, light.z);
    v.click("theme_switch");
    EXPECT_FALSE(v.app.light_theme);
}

}  // namespace
}  // namespace corvane
