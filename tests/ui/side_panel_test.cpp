// The side panel: its width by pin and by where the pointer was a frame
// earlier, which groups take clicks in which state, its pills, and what the
// frame does with its clicks.
#include "main/panels/side_panel.h"

#include <gtest/gtest.h>

#include "main/app/frame.h"
#include "support/fixtures.h"
#include "theme/icons.h"
#include "viewer_frames.h"

namespace corvane {
namespace {

using test::ViewerFrames;

// The panel window's width as laid out in the last frame run.
float side_width(ViewerFrames& v) { return v.window("##side_panel")->Size.x; }

// Only unpinned and not hovered gives the narrow 52; either flag widens it to 188, and
// side_panel_expanded is true exactly for 188.
TEST(SidePanel, WidthByPinAndByThePointerOfThePreviousFrame) {
    struct Case {
        bool pinned, hovered;
        float width;
    };
    const Case cases[] = {
        {false, false, 52}, {false, true, 188}, {true, false, 188}, {true, true, 188}};
    for (const Case& c : cases) {
        EXPECT_EQ(side_panel_width(c.pinned, c.hovered), c.width) << c.pinned << c.hovered;
        EXPECT_EQ(side_panel_expanded(c.pinned, c.hovered), c.width == 188);
    }
}

// Hover seen in one frame sets the width of the next, on entering and on leaving alike.
TEST(SidePanel, HoverWidensOneFrameLaterAndLeavingNarrowsOneFrameLater) {
    ViewerFrames v;
    v.frame();
    EXPECT_EQ(side_width(v), 52);
    // Items leave 6 points on each side: 52 - 40 = 12 when narrow and 188 - 176 = 12 when wide.
    EXPECT_EQ(v.rect("side_history").GetWidth(), 40);

    v.h.move_mouse(ImVec2(20, 400));
    v.frame();  // the pointer is seen over the panel, which keeps this frame's width
    EXPECT_EQ(side_width(v), 52);
    EXPECT_TRUE(v.app.sidebar_hovered);
    v.frame();
    EXPECT_EQ(side_width(v), 188);
    EXPECT_EQ(v.rect("side_history").GetWidth(), 176);
    // The status bar and the central panel start where the panel ends.
    EXPECT_EQ(v.window("##status_bar")->Pos.x, 188);
    EXPECT_EQ(v.window("##central_panel")->Pos.x, 188);

    // The wide panel stays wide anywhere over its 188 points, right edge included.
    v.h.move_mouse(ImVec2(188, 400));
    v.frame();
    v.frame();
    EXPECT_EQ(side_width(v), 188);

    v.h.move_mouse(ImVec2(600, 400));
    v.frame();
    EXPECT_EQ(side_width(v), 188);
    EXPECT_FALSE(v.app.sidebar_hovered);
    v.frame();
    EXPECT_EQ(side_width(v), 52);
}

// A pin click flips sidebar_pinned at once; the width follows in the frame after.
TEST(SidePanel, ExpandPinsItOpenAndCollapseReleasesIt) {
    ViewerFrames v;
    v.frame();
    v.click("side_pin");  // the pointer left the panel after the click
    EXPECT_TRUE(v.app.sidebar_pinned);
    v.frame();
    EXPECT_EQ(side_width(v), 188);
    // The pinned look is labelled Collapse; the unpinned look shows the right caret.
    EXPECT_EQ(pin_item(true).label, std::string_view("Collapse"));
    EXPECT_EQ(pin_item(false).glyph, std::string_view(icons::CARET_RIGHT));

    v.click("side_pin");
    EXPECT_FALSE(v.app.sidebar_pinned);
    v.frame();
    EXPECT_EQ(side_width(v), 52);
}

// In a 780-point window the pin ends 8 above the bottom, at 772; the about item ends 40 and 6
// points higher, at 726; the first scan item starts 8 from the top.
TEST(SidePanel, FooterSitsOnTheBottomEdge) {
    ViewerFrames v(1240, 780);
    v.frame();
    EXPECT_EQ(v.rect("side_pin").Max.y, 780 - 8);
    EXPECT_EQ(v.rect("side_about").Max.y, 780 - 8 - 40 - 6);
    EXPECT_EQ(v.rect("side_scan_computer").Min.y, 8);
}

// Scan items take clicks only while not scanning, tab and export items only once rows exist, and
// about and pin in every state.
TEST(SidePanel, GroupsEnabledByDataAndScanning) {
    struct Case {
        const char* state;
        bool rows, scanning;
        bool scan_group, tab_group;
    };
    const Case cases[] = {
        {"before any scan", false, false, true, false},
        {"scanning, no rows yet", false, true, false, false},
        {"scanning with rows", true, true, false, true},
        {"after a scan with rows", true, false, true, true},
    };
    for (const Case& c : cases) {
        ViewerFrames v;
        // One extension row is enough to count as data.
        if (c.rows) test::add_rows(v.app, "Chrome", 0, 0, 0, 1);
        v.app.scanning = c.scanning;
        v.settle();
        SCOPED_TRACE(c.state);
        for (const char* item : {"side_scan_computer", "side_scan_drive"})
            EXPECT_EQ(v.enabled(item), c.scan_group) << item;
        for (const char* item :
             {"side_history", "side_bookmarks", "side_downloads", "side_extensions", "side_export"})
            EXPECT_EQ(v.enabled(item), c.tab_group) << item;
        for (const char* item : {"side_about", "side_pin"}) EXPECT_TRUE(v.enabled(item)) << item;
    }
}

// The first scan item switches on whether data exists; tab_pill gives no pill for zero and passes
// every other count through unchanged.
TEST(SidePanel, FirstScanItemAndPillsFollowTheTotalRows) {
    EXPECT_EQ(first_scan_item(false).label, std::string_view("SCAN COMPUTER"));
    EXPECT_EQ(first_scan_item(false).glyph, std::string_view(icons::MAGNIFYING_GLASS));
    EXPECT_EQ(first_scan_item(true).label, std::string_view("RESCAN"));
    EXPECT_EQ(first_scan_item(true).glyph, std::string_view(icons::ARROW_CLOCKWISE));
    EXPECT_EQ(tab_pill(0), std::nullopt);
    EXPECT_EQ(tab_pill(1), 1u);
    EXPECT_EQ(tab_pill(4'000'000), 4'000'000u);  // the kit draws it as "99+"

    // The counts are the row lists' lengths, also when the filters hide rows.
    ViewerApp app;
    test::add_rows(app, "Chrome", 150, 0, 3, 1);
    app.tab = Tab::Downloads;
    // Counts come from the row lists' lengths, so 150 shows although filtered_history is still
    // empty.
    const SidebarView view = sidebar_view(app, true);
    EXPECT_EQ(view.counts, (std::array<std::uint32_t, 4>{150, 0, 3, 1}));
    EXPECT_EQ(view.tab, Tab::Downloads);
    EXPECT_TRUE(app.filtered_history.empty());
}

// Each item's click sets its own flag only, in a frame of the panel alone.
TEST(SidePanel, EachItemReportsItsOwnClick) {
    struct Case {
        const char* item;
        SidebarActions expected;
    };
    // SidebarActions{} has no flag set, so each case differs from it in one field.
    const auto with = [](auto set) {
        SidebarActions a;
        set(a);
        return a;
    };
    const Case cases[] = {
        {"side_scan_computer", with([](SidebarActions& a) { a.scan_computer = true; })},
        {"side_scan_drive", with([](SidebarActions& a) { a.scan_folder = true; })},
        {"side_history", with([](SidebarActions& a) { a.show_tab = Tab::History; })},
        {"side_bookmarks", with([](SidebarActions& a) { a.show_tab = Tab::Bookmarks; })},
        {"side_downloads", with([](SidebarActions& a) { a.show_tab = Tab::Downloads; })},
        {"side_extensions", with([](SidebarActions& a) { a.show_tab = Tab::Extensions; })},
        {"side_export", with([](SidebarActions& a) { a.export_csv = true; })},
        {"side_about", with([](SidebarActions& a) { a.open_about = true; })},
    };
    test::Harness h;
    apply_theme(h.context(), false);
    bool pinned = true, hovered = false;
    // `scanning` below differs from this view only in its third field.
    const SidebarView view{{1, 2, 3, 4}, Tab::History, false, true};
    SidebarActions seen;
    auto draw = [&] {
        const SidebarActions a = draw_side_panel(h.ui(), palette(false), pinned, hovered, view);
        // Only a frame reporting an action overwrites seen, so frames of the click that report
        // nothing leave it.
        if (a != SidebarActions{}) seen = a;
    };
    // A first frame, so the items' rects exist for remembered_item.
    h.frame(draw);
    for (const Case& c : cases) {
        seen = {};
        h.click(remembered_item(c.item)->rect.GetCenter(), draw);
        EXPECT_EQ(seen, c.expected) << c.item;
    }
    // A disabled group takes no clicks.
    const SidebarView scanning{{1, 2, 3, 4}, Tab::History, true, true};
    seen = {};
    h.click(remembered_item("side_scan_computer")->rect.GetCenter(), [&] {
        const SidebarActions a = draw_side_panel(h.ui(), palette(false), pinned, hovered, scanning);
        if (a != SidebarActions{}) seen = a;
    });
    EXPECT_EQ(seen, SidebarActions{});
}

// act_on_sidebar moves to show_tab when it is set and keeps the current tab when it is empty;
// open_about opens the About window.
TEST(SidePanel, TheTabClickedIsShownAndTheOthersActInOrder) {
    const std::optional<Tab> cases[] = {std::nullopt, Tab::History, Tab::Bookmarks, Tab::Downloads,
                                        Tab::Extensions};
    for (const std::optional<Tab>& tab : cases) {
        const struct { std::optional<Tab> tab; } c{tab};
        SidebarActions a;
        a.show_tab = c.tab;
        ViewerApp app;
        app.tab = Tab::Bookmarks;
        act_on_sidebar(app, a);
        EXPECT_EQ(app.tab, c.tab.value_or(Tab::Bookmarks));
    }

    ViewerApp app;
    SidebarActions about;
    about.open_about = true;
    act_on_sidebar(app, about);
    EXPECT_TRUE(app.about.open);
}

// Tab clicks change only app.tab: the filtered lists, sort state and dirty stay as settle left
// them.
TEST(SidePanel, TabItemsSwitchTheTableAndKeepEverythingElse) {
    ViewerFrames v;
    // Pinned keeps the panel at 188 through every click.
    v.app.sidebar_pinned = true;
    test::add_rows(v.app, "Chrome", 2, 2, 2, 2);
    v.settle();
    const auto filtered = v.app.filtered_bookmarks;
    const auto sort = v.app.sort;
    v.click("side_history");  // already selected: nothing changes
    EXPECT_EQ(v.app.tab, Tab::History);
    v.click("side_extensions");
    EXPECT_EQ(v.app.tab, Tab::Extensions);
    v.click("side_bookmarks");
    EXPECT_EQ(v.app.tab, Tab::Bookmarks);
    EXPECT_EQ(v.app.filtered_bookmarks, filtered);
    EXPECT_EQ(v.app.sort, sort);
    EXPECT_FALSE(v.app.dirty);
}

// While a scan runs, the tab items take clicks as soon as the first rows
// arrive.
TEST(SidePanel, TabItemsEnableWithTheFirstRowsOfAScan) {
    // The first ProfileData is drained and the tab items enabled in the same frame, while the scan
    // items stay off because the scan is still running.
    ViewerFrames v;
    auto [tx, rx] = make_channel<ScanMessage>();
    v.app.scanning = true;
    v.app.scan_rx.emplace(std::move(rx));
    v.frame();
    EXPECT_FALSE(v.enabled("side_history"));
    ProfileArtifacts a;
    a.bookmarks.push_back({"Edge", "Default", "f", "n", "https://b.test/", {}});
    ASSERT_TRUE(tx.send({ScanMessage::ProfileData{"Edge", "Default", std::move(a)}}));
    v.frame();
    EXPECT_TRUE(v.enabled("side_history"));
    EXPECT_FALSE(v.enabled("side_scan_computer"));
}

}  // namespace
}  // namespace corvane
