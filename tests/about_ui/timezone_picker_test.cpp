// The display-timezone picker: the table of choices, what the closed combo
// shows, opening and closing the popup, and a pick's effect on settings.ini
// and on the host's display zone.
#include <gtest/gtest.h>

#include <set>

#include "about/about_window.h"
#include "about/timezone_choices.h"
#include "about_ui_fixture.h"

namespace corvane {
namespace {

using test::AboutUi;

TEST(TimezoneChoices, NineteenRowsWithDistinctIdsAndPlainHyphens) {
    ASSERT_EQ(TIMEZONE_CHOICES.size(), 19u);
    std::set<std::string_view> ids;
    for (const TimezoneChoice& c : TIMEZONE_CHOICES) {
        EXPECT_TRUE(ids.insert(c.id).second) << c.id;
        for (unsigned char ch : c.label) EXPECT_LT(ch, 0x80) << c.label;
    }
    EXPECT_EQ(TIMEZONE_CHOICES[0].id, "UTC");
    EXPECT_EQ(TIMEZONE_CHOICES[1].id, "");
    EXPECT_EQ(TIMEZONE_CHOICES[18].label, "New Zealand - Auckland");
}

TEST(TimezoneChoices, ShownLabelAndEffectiveZone) {
    struct Case {
        std::optional<std::string> stored;
        std::string_view shown, effective;
        bool selected;
    } cases[] = {
        {std::nullopt, "System local (auto-detect)", "", true},
        {"", "System local (auto-detect)", "", true},
        {"UTC", "UTC", "UTC", true},
        {"Asia/Tokyo", "Japan - Tokyo (JST)", "Asia/Tokyo", true},
        {"Europe/London", "UTC - London (GMT/BST)", "Europe/London", true},
        // Ids compare byte for byte; an id no row has reads, and applies, as UTC.
        {"utc", "UTC", "UTC", false},
        {"Europe/Berlin", "UTC", "UTC", false},
        {"Asia/Tokyo ", "UTC", "UTC", false},
    };
    for (const Case& c : cases) {
        Settings s;
        s.display_timezone = c.stored;
        EXPECT_EQ(shown_timezone_label(s), c.shown) << c.stored.value_or("<none>");
        EXPECT_EQ(effective_display_timezone(s), c.effective) << c.stored.value_or("<none>");
        EXPECT_EQ(selected_timezone_choice(s) != nullptr, c.selected);
    }
}

class Picker : public AboutUi {
  protected:
    void open_popup() {
        open_window();
        click("tz_combo");
        frame();
    }
    bool popup_open() { return has("tz_row_0"); }
};

TEST_F(Picker, ClickOpensAndClickOnTheComboCloses) {
    open_window();
    EXPECT_FALSE(popup_open());
    click("tz_combo");
    frame();
    ASSERT_TRUE(popup_open());
    // The popup hangs 2 points under the combo, rows 352 x 22 inside a
    // 4-point margin.
    const ItemRects r = rects();
    EXPECT_EQ(r.at("tz_row_0").y, r.at("tz_combo").y + 28 + 2 + 4);
    EXPECT_EQ(r.at("tz_row_0").width, 352);
    EXPECT_EQ(r.at("tz_row_0").height, 22);
    EXPECT_EQ(r.at("tz_combo").width, 360);
    EXPECT_TRUE(r.count("tz_row_18"));

    click("tz_combo");  // the same click is not also an outside click
    frame();
    EXPECT_FALSE(popup_open());
    EXPECT_EQ(settings_file(), "<missing>");
    EXPECT_TRUE(zones_.empty());
}

TEST_F(Picker, OutsideClickAndEscapeCloseWithoutChangingTheSetting) {
    open_popup();
    ASSERT_TRUE(popup_open());
    click("about_forensic");
    frame();
    EXPECT_FALSE(popup_open());

    click("tz_combo");
    frame();
    ASSERT_TRUE(popup_open());
    press(ImGuiKey_Escape);
    frame();
    EXPECT_FALSE(popup_open());

    // A right click outside counts as well.
    click("tz_combo");
    frame();
    ASSERT_TRUE(popup_open());
    h_.move_mouse(centre("about_forensic"));
    frame();
    h_.mouse_button(true, 1);
    frame();
    h_.mouse_button(false, 1);
    frame();
    frame();
    EXPECT_FALSE(popup_open());

    EXPECT_FALSE(state_.settings.display_timezone);
    EXPECT_EQ(settings_file(), "<missing>");
    EXPECT_TRUE(zones_.empty());
}

TEST_F(Picker, PickingARowStoresSavesAppliesAndCloses) {
    open_popup();
    click("tz_row_16");  // Japan - Tokyo
    frame();
    EXPECT_FALSE(popup_open());
    EXPECT_EQ(state_.settings.display_timezone, "Asia/Tokyo");
    EXPECT_EQ(settings_file(), "check_updates_weekly=false\ndisplay_timezone=Asia/Tokyo\n");
    EXPECT_EQ(zones_, (std::vector<std::string>{"Asia/Tokyo"}));
}

TEST_F(Picker, PickingTheSelectedRowStillRewritesTheFile) {
    // No display_timezone yet: "System local" is the selected row.
    open_popup();
    click("tz_row_1");
    EXPECT_EQ(state_.settings.display_timezone, "");
    EXPECT_EQ(settings_file(), "check_updates_weekly=false\ndisplay_timezone=\n");

    // Rewritten again for the same pick: the file was changed meanwhile.
    std::filesystem::remove(appdata_.path() / "Corvane" / "settings.ini");
    click("tz_combo");
    frame();
    click("tz_row_1");
    EXPECT_EQ(settings_file(), "check_updates_weekly=false\ndisplay_timezone=\n");
    EXPECT_EQ(zones_, (std::vector<std::string>{"", ""}));
}

TEST_F(Picker, AStoredUnknownIdSelectsNoRowAndStaysUntilAPick) {
    state_.settings.display_timezone = "utc";
    open_popup();
    EXPECT_TRUE(popup_open());
    press(ImGuiKey_Escape);
    EXPECT_EQ(state_.settings.display_timezone, "utc");
    click("tz_combo");
    frame();
    click("tz_row_0");
    EXPECT_EQ(state_.settings.display_timezone, "UTC");
    EXPECT_EQ(zones_, (std::vector<std::string>{"UTC"}));
}

// Where the list opens beside a combo from `top` to `top` + 28.
TEST(TimezonePopupPlace, BesideTheComboNeverOverIt) {
    struct Case {
        const char* name;
        float combo_top, list, screen_top, screen_bottom;
        PopupPlace want;
    } cases[] = {
        {"it fits below: 2 points under the combo", 100, 200, 0, 780, {130, 200}},
        {"it fits below, though above has more room", 600, 150, 0, 780, {630, 150}},
        {"more room above: 2 points above, whole", 520, 498, 0, 780, {20, 498}},
        {"more room above, but not enough: it scrolls", 400, 498, 0, 780, {0, 398}},
        {"more room below: below, and it scrolls", 300, 498, 0, 700, {330, 370}},
        {"equal room: below", 349, 498, 0, 726, {379, 347}},
        {"a screen that does not start at 0", 300, 498, 100, 700, {330, 370}},
        {"no room at all on either side", 0, 498, 0, 28, {30, 0}},
    };
    for (const Case& c : cases) {
        const PopupPlace got = timezone_popup_place(c.combo_top, c.combo_top + 28, c.list,
                                                    c.screen_top, c.screen_bottom);
        EXPECT_EQ(got.top, c.want.top) << c.name;
        EXPECT_EQ(got.height, c.want.height) << c.name;
        const bool over = got.top < c.combo_top + 28 + 2 && got.top + got.height > c.combo_top - 2;
        EXPECT_FALSE(over && got.height > 0) << c.name;
    }
}

// On screens of several heights the open list lies beside the combo, on
// the screen, every row reachable; a second click on the combo closes it
// and changes nothing.
class PickerOnScreen : public AboutUi, public ::testing::WithParamInterface<float> {
  protected:
    PickerOnScreen() : AboutUi(GetParam()) {}
    bool popup_open() {
        for (const auto& [name, rect] : rects())
            if (name.starts_with("tz_row_")) return true;
        return false;
    }
};

TEST_P(PickerOnScreen, ListBesideThePickerAndASecondClickCloses) {
    const float screen = GetParam();
    open_window();
    click("tz_combo");
    frame();
    ASSERT_TRUE(popup_open());
    const ItemRect combo = rects().at("tz_combo");
    const ImRect popup = last_timezone_popup_rect();
    const bool below = popup.Min.y >= float(combo.y + combo.height) + 1;
    const bool above = popup.Max.y <= float(combo.y) + 1 - 2;
    EXPECT_TRUE(below || above) << "the list covers its picker";
    EXPECT_GE(popup.Min.y, 0.f);
    EXPECT_LE(popup.Max.y, screen);
    // The rows shown lie inside the list; scrolling it reaches the last one.
    for (const auto& [name, r] : rects())
        if (name.starts_with("tz_row_")) {
            EXPECT_GE(float(r.y + r.height), popup.Min.y) << name;
            EXPECT_LE(float(r.y), popup.Max.y) << name;
        }
    h_.move_mouse(popup.GetCenter());
    for (int i = 0; i < 20 && !has("tz_row_18"); ++i) {
        ImGui::GetIO().MouseWheel = -5;
        frame();
    }
    EXPECT_TRUE(has("tz_row_18"));

    click("tz_combo");
    frame();
    EXPECT_FALSE(popup_open());
    EXPECT_EQ(settings_file(), "<missing>");
    EXPECT_TRUE(zones_.empty());
}

INSTANTIATE_TEST_SUITE_P(Heights, PickerOnScreen, ::testing::Values(1400.f, 780.f, 560.f));

}  // namespace
}  // namespace corvane
