// The central panel: the scan button and progress by state, the tab bar, the
// counts row and its Export CSV button, the empty state, the warnings header
// and the room the table leaves it.
#include "main/panels/central_panel.h"

#include <gtest/gtest.h>

#include "theme/icons.h"
#include "viewer_frames.h"

namespace corvane {
namespace {

using test::ViewerFrames;

TEST(CentralPanel, PrimaryScanButtonByState) {
    struct Case {
        bool scanning, has_data;
        const char* glyph;
        const char* label;
    };
    const Case cases[] = {
        {false, false, icons::MAGNIFYING_GLASS, "SCAN COMPUTER"},
        {true, false, icons::MAGNIFYING_GLASS, "Scanning..."},
        {true, true, icons::MAGNIFYING_GLASS, "Scanning..."},
        {false, true, icons::ARROW_CLOCKWISE, "RESCAN"},
    };
    for (const Case& c : cases) {
        const ScanButtonLook look = primary_scan_button(c.scanning, c.has_data);
        EXPECT_EQ(std::string_view(look.glyph), c.glyph);
        EXPECT_EQ(std::string_view(look.label), c.label);
    }
}

TEST(CentralPanel, ProgressOnlyWhileScanningWithAKnownTotal) {
    struct Case {
        bool scanning;
        std::size_t done, total;
        bool shown;
        float fraction;
    };
    const Case cases[] = {
        {true, 0, 0, false, 0.f},                             // the profile list is not known yet
        {true, 0, 5, true, 0.f},   {true, 2, 4, true, 0.5f},  // the third of four profiles
        {true, 7, 4, true, 1.f},                              // capped
        {false, 4, 4, false, 1.f},                            // done
    };
    for (const Case& c : cases) {
        ViewerApp app;
        app.scanning = c.scanning;
        app.progress_done = c.done;
        app.progress_total = c.total;
        EXPECT_EQ(shows_progress(app), c.shown) << c.done << "/" << c.total;
        EXPECT_EQ(progress_fraction(c.done, c.total), c.fraction) << c.done << "/" << c.total;
    }
}

TEST(CentralPanel, Texts) {
    EXPECT_EQ(tab_button_text("HISTORY", 0), "HISTORY  0");
    EXPECT_EQ(tab_button_text("HISTORY", 1234), "HISTORY  1,234");
    struct Counts {
        std::size_t shown, total;
        const char* text;
    };
    const Counts counts[] = {
        {0, 0, "0"},
        {5, 5, "5"},
        {10, 1234, "10  /  1,234 total"},
        {0, 1000000, "0  /  1,000,000 total"},
    };
    for (const Counts& c : counts) EXPECT_EQ(counts_text(c.shown, c.total), c.text);
    EXPECT_EQ(kind_word(Tab::History), "URLs");
    EXPECT_EQ(kind_word(Tab::Extensions), "extensions");
    EXPECT_EQ(empty_state_title(Tab::Downloads), "No downloads loaded yet.");
    EXPECT_EQ(warnings_header_text(1), "\u26A0  1 extraction warning (click to expand)");
    EXPECT_EQ(warnings_header_text(12), "\u26A0  12 extraction warnings (click to expand)");
}

TEST(CentralPanel, TableOrEmptyState) {
    struct Case {
        const char* state;
        bool rows_in_tab, rows_elsewhere, scanning;
        bool table;
    };
    const Case cases[] = {
        {"nothing scanned", false, false, false, false},
        {"scan started, no rows yet", false, false, true, true},
        {"tab without rows after a scan", false, true, false, false},
        {"tab with rows", true, false, false, true},
    };
    for (const Case& c : cases) {
        ViewerFrames v;
        v.app.tab = Tab::Bookmarks;
        if (c.rows_in_tab) test::add_rows(v.app, "Chrome", 0, 3);
        if (c.rows_elsewhere) test::add_rows(v.app, "Chrome", 3);
        v.app.scanning = c.scanning;
        EXPECT_EQ(shows_table(v.app), c.table) << c.state;
        v.settle();
        EXPECT_EQ(v.drawn("table_area"), c.table) << c.state;
    }
}

TEST(CentralPanel, ExportButtonFollowsTheShownRows) {
    EXPECT_FALSE(export_enabled(0));
    EXPECT_TRUE(export_enabled(1));

    ViewerFrames v;
    v.frame();
    EXPECT_FALSE(v.enabled("export_csv"));  // before any scan

    test::add_rows(v.app, "Chrome", 3, 0, 1);
    v.settle();
    EXPECT_TRUE(v.enabled("export_csv"));
    // Filters that hide every row disable it; the side panel's item stays enabled.
    v.app.search = "no such text";
    v.settle();
    EXPECT_FALSE(v.enabled("export_csv"));
    EXPECT_TRUE(v.enabled("side_export"));
    // A tab without rows: disabled there, whatever the other tabs hold.
    v.app.search.clear();
    v.app.tab = Tab::Bookmarks;
    v.settle();
    EXPECT_FALSE(v.enabled("export_csv"));
    // It sits at the row's right edge, inside the panel's margin.
    EXPECT_EQ(v.rect("export_csv").Max.x, 1240 - 16);
    EXPECT_EQ(v.rect("export_csv").GetWidth(), 130);
}

TEST(CentralPanel, TabButtonsSwitchTheTable) {
    ViewerFrames v;
    test::add_rows(v.app, "Chrome", 2, 1);
    v.settle();
    EXPECT_EQ(v.rect("tab_history").GetWidth(), 150);
    EXPECT_EQ(v.rect("tab_history").GetHeight(), 30);
    // Always enabled, also before rows exist in a tab.
    EXPECT_TRUE(v.enabled("tab_downloads"));
    for (auto [name, tab] : {std::pair{"tab_downloads", Tab::Downloads},
                             {"tab_bookmarks", Tab::Bookmarks},
                             {"tab_extensions", Tab::Extensions},
                             {"tab_history", Tab::History}}) {
        v.click(name);
        EXPECT_EQ(v.app.tab, tab) << name;
    }
    EXPECT_FALSE(v.app.dirty);
    EXPECT_EQ(v.app.filtered_history.size(), 2u);
}

TEST(CentralPanel, ScanButtonsDisabledWhileScanning) {
    ViewerFrames v;
    v.app.scanning = true;
    v.frame();
    EXPECT_FALSE(v.enabled("scan_computer"));
    EXPECT_FALSE(v.enabled("scan_folder"));
    EXPECT_FALSE(v.drawn("scan_progress"));  // the profile list is not known yet
    v.app.progress_total = 4;
    v.app.progress_done = 2;
    v.frame();
    EXPECT_TRUE(v.drawn("scan_progress"));
    // Beside the buttons, on their row.
    EXPECT_GT(v.rect("scan_progress").Min.x, v.rect("scan_folder").Max.x);
    EXPECT_LT(v.rect("scan_progress").Max.y, v.rect("scan_computer").Max.y);
    v.app.scanning = false;
    v.frame();
    EXPECT_FALSE(v.drawn("scan_progress"));
    EXPECT_TRUE(v.enabled("scan_computer"));
    EXPECT_EQ(v.rect("scan_computer").GetHeight(), 44);
}

// The warnings header's open state belongs to its text: a new count is a new
// header, closed again.
TEST(CentralPanel, WarningsHeaderIdentityFollowsItsText) {
    ViewerFrames v;
    v.frame();
    EXPECT_FALSE(v.drawn("warnings_header"));  // no warnings, no header

    v.app.warnings = {"Chrome / Default  \u00B7  history: open x: boom"};
    v.frame();
    EXPECT_TRUE(v.drawn("warnings_header"));
    EXPECT_FALSE(v.drawn("warnings_list"));  // starts closed
    v.click("warnings_header");
    EXPECT_TRUE(v.drawn("warnings_list"));
    v.frame();
    EXPECT_TRUE(v.drawn("warnings_list"));

    v.app.warnings.push_back("Firefox / x  \u00B7  bookmarks: y");
    v.frame();
    EXPECT_FALSE(v.drawn("warnings_list"));

    // Back to the first text: ImGui still holds that header's state.
    v.app.warnings.pop_back();
    v.frame();
    EXPECT_TRUE(v.drawn("warnings_list"));
}

// Under a table that needs more than the window, the warnings header stays on
// screen: the table area takes what the header and the spaces leave, never
// less than its minimum. An opened long list scrolls in what is left.
TEST(CentralPanel, WarningsStayOnScreenUnderALongTable) {
    struct Case {
        float height;
        std::size_t warnings;
    };
    for (const Case& c : {Case{780, 1}, Case{780, 200}, Case{1000, 3}}) {
        ViewerFrames v(1240, c.height);
        test::add_rows(v.app, "Chrome", 5000);
        for (std::size_t i = 0; i < c.warnings; ++i)
            v.app.warnings.push_back("Chrome / Default  \u00B7  warning " + std::to_string(i));
        v.settle();
        SCOPED_TRACE(c.height);
        ImGuiWindow* panel = v.window("##central_panel");
        const float bottom = panel->Pos.y + panel->Size.y - 4;
        EXPECT_LE(v.rect("warnings_header").Max.y, bottom);
        EXPECT_GE(v.rect("table_area").GetHeight(), TABLE_MIN_HEIGHT);
        EXPECT_EQ(panel->ScrollMax.y, 0.f);  // everything fits: nothing to scroll to

        v.click("warnings_header");
        v.frame();
        EXPECT_TRUE(v.drawn("warnings_list"));
        EXPECT_LE(v.rect("warnings_list").Max.y, bottom);
        EXPECT_GE(v.rect("table_area").GetHeight(), TABLE_MIN_HEIGHT);
        EXPECT_EQ(panel->ScrollMax.y, 0.f);
    }
}

TEST(CentralPanel, LowerLayoutSharesTheHeight) {
    struct Case {
        float avail, below;
        bool open;
        float natural, table, list;
    };
    const float s = THEME_SPACING.item_spacing_y;
    const Case cases[] = {
        {600, 50, false, 0, 550, 0},
        {150, 50, false, 0, TABLE_MIN_HEIGHT, 0},    // never below the minimum
        {600, 50, true, 40, 600 - 50 - 40 - s, 40},  // a short list takes what it needs
        {600, 50, true, 1000, TABLE_MIN_HEIGHT, 600 - 50 - TABLE_MIN_HEIGHT - s},
        {260, 50, true, 1000, TABLE_MIN_HEIGHT, 45},  // too little left: its minimum
        {260, 50, true, 20, TABLE_MIN_HEIGHT, 20},
    };
    for (const Case& c : cases) {
        const LowerLayout l = lower_layout(c.avail, c.below, c.open, c.natural, 45);
        EXPECT_EQ(l.table_height, c.table) << c.avail << " " << c.natural;
        EXPECT_EQ(l.list_height, c.list) << c.avail << " " << c.natural;
    }
}

}  // namespace
}  // namespace corvane
