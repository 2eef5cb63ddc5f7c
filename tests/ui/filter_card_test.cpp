// The filter card: which edits mark the lists stale, when Clear and the
// selection hint show, the chips' texts and their wrapping.
#include "main/panels/filter_card.h"

#include <gtest/gtest.h>

#include "viewer_frames.h"

namespace corvane {
namespace {

using test::ViewerFrames;

// Any nonempty search, a time filter other than AllTime or any selected browser counts as a filter
// set.
TEST(FilterCard, AnyFilterSet) {
    struct Case {
        const char* search;
        TimeFilter time;
        bool browser;
        bool set;
    };
    const Case cases[] = {
        {"", TimeFilter::AllTime, false, false},
        {" ", TimeFilter::AllTime, false, true},  // blanks count, though the filter trims them
        {"", TimeFilter::Last7Days, false, true},
        {"", TimeFilter::AllTime, true, true},
        {"x", TimeFilter::LastYear, true, true},
    };
    // A fresh default ViewerApp per case, so only the fields set here differ.
    for (const Case& c : cases) {
        ViewerApp app;
        app.search = c.search;
        app.time_filter = c.time;
        if (c.browser) app.selected_browsers.insert("Brave");
        EXPECT_EQ(any_filter_set(app), c.set) << '"' << c.search << '"';
    }
}

TEST(FilterCard, EditsMarkTheListsStale) {
    ViewerApp app;
    // Choosing the value already set must not mark the lists stale.
    choose_time_filter(app, TimeFilter::AllTime);  // the current value again
    EXPECT_FALSE(app.dirty);
    choose_time_filter(app, TimeFilter::Today);
    EXPECT_TRUE(app.dirty);

    app.dirty = false;
    toggle_browser(app, "Chrome");
    EXPECT_TRUE(app.dirty);
    EXPECT_EQ(app.selected_browsers, (std::set<std::string>{"Chrome"}));
    // A second toggle of the same name removes it, leaving the set empty.
    toggle_browser(app, "Chrome");
    EXPECT_TRUE(app.selected_browsers.empty());

    // Resetting to defaults clears dirty too, so the check after clear_filters sees only what
    // clear_filters set.
    app = {};
    app.search = "x";
    app.time_filter = TimeFilter::Last90Days;
    app.selected_browsers = {"A", "B"};
    clear_filters(app);
    EXPECT_TRUE(app.search.empty());
    EXPECT_EQ(app.time_filter, TimeFilter::AllTime);
    EXPECT_TRUE(app.selected_browsers.empty());
    EXPECT_TRUE(app.dirty);
}

TEST(FilterCard, ChipText) {
    EXPECT_EQ(chip_text("Opera GX", true), "\u25CF Opera GX");
    EXPECT_EQ(chip_text("Opera GX", false), "Opera GX");
}

// With no rows there are no chips, and Clear stays hidden because no filter is set; the two fields
// keep fixed widths of 360 and 150.
TEST(FilterCard, BeforeAnyScanOnlyTheSearchRow) {
    ViewerFrames v;
    v.frame();
    EXPECT_TRUE(v.drawn("search"));
    EXPECT_TRUE(v.drawn("time_filter"));
    EXPECT_FALSE(v.drawn("clear"));
    EXPECT_EQ(v.rect("search").GetWidth(), 360);
    EXPECT_EQ(v.rect("time_filter").GetWidth(), 150);
}

TEST(FilterCard, TypingShowsClearInTheSameFrameAndMarksStale) {
    ViewerFrames v;
    v.frame();
    v.click("search");
    v.h.type(" ");
    // The check runs inside the frame because the next frame refilters and clears dirty, as the
    // check after the following frame shows.
    v.h.frame([&] {
        update_viewer(v.app, v.h.ui());
        EXPECT_TRUE(v.app.dirty);  // set while drawing; refiltered next frame
    });
    EXPECT_EQ(v.app.search, " ");
    EXPECT_TRUE(v.drawn("clear"));
    v.frame();
    EXPECT_FALSE(v.app.dirty);

    v.click("clear");
    EXPECT_TRUE(v.app.search.empty());
    EXPECT_FALSE(v.drawn("clear"));
}

TEST(FilterCard, TimeComboMarksStaleOnlyOnARealChange) {
    ViewerFrames v;
    v.frame();
    v.click("time_filter");
    v.click("time_last_7_days");
    EXPECT_EQ(v.app.time_filter, TimeFilter::Last7Days);
    EXPECT_TRUE(v.drawn("clear"));

    // Choosing the current value again leaves the lists alone.
    v.click("time_filter");
    // dirtied is OR-ed over every frame of the click, so a flag set and cleared within the click
    // still shows up.
    bool dirtied = false;
    v.h.click(v.rect("time_last_7_days").GetCenter(), [&] {
        update_viewer(v.app, v.h.ui());
        dirtied = dirtied || v.app.dirty;
    });
    EXPECT_FALSE(dirtied);
    EXPECT_EQ(v.app.time_filter, TimeFilter::Last7Days);

    v.click("time_filter");
    v.click("time_all_time");
    EXPECT_EQ(v.app.time_filter, TimeFilter::AllTime);
    EXPECT_FALSE(v.drawn("clear"));
}

// Chrome gets 2 rows and Firefox 3, so selecting Firefox leaves 3 and deselecting restores all 5.
TEST(FilterCard, ChipsOnAndOff) {
    ViewerFrames v;
    test::add_rows(v.app, "Chrome", 2);
    test::add_rows(v.app, "Firefox", 3);
    v.settle();
    EXPECT_TRUE(v.drawn("chip_Chrome"));
    EXPECT_FALSE(v.drawn("clear"));
    EXPECT_FALSE(v.drawn("selection_hint"));
    // Byte-wise order, on one row.
    EXPECT_LT(v.rect("chip_Chrome").Max.x, v.rect("chip_Firefox").Min.x);

    v.click("chip_Firefox");
    EXPECT_EQ(v.app.selected_browsers, (std::set<std::string>{"Firefox"}));
    EXPECT_EQ(v.app.filtered_history.size(), 3u);
    EXPECT_TRUE(v.drawn("clear"));
    EXPECT_TRUE(v.drawn("selection_hint"));
    // The chip grew by "● ".
    EXPECT_GT(v.rect("chip_Firefox").GetWidth(), v.rect("chip_Chrome").GetWidth());

    v.click("chip_Firefox");
    EXPECT_TRUE(v.app.selected_browsers.empty());
    EXPECT_EQ(v.app.filtered_history.size(), 5u);
    EXPECT_FALSE(v.drawn("clear"));
    EXPECT_FALSE(v.drawn("selection_hint"));
}

// A label selected before a rescan that the new scan does not find stays
// selected, hides every row and keeps Clear on screen.
TEST(FilterCard, SelectedLabelMissingFromTheScanStaysUntilCleared) {
    // The selection is set before any row exists; no row is from Vivaldi, so filtering leaves
    // nothing and no Vivaldi chip is drawn.
    ViewerFrames v;
    v.app.selected_browsers = {"Vivaldi"};
    test::add_rows(v.app, "Chrome", 4);
    v.settle();
    EXPECT_FALSE(v.drawn("chip_Vivaldi"));
    EXPECT_TRUE(v.app.filtered_history.empty());
    EXPECT_TRUE(v.drawn("clear"));
    EXPECT_TRUE(v.drawn("selection_hint"));
    // Clear empties the selection; the next frame refilters to all 4 rows.
    v.click("clear");
    v.frame();
    EXPECT_EQ(v.app.filtered_history.size(), 4u);
}

TEST(FilterCard, ChipsWrapInsideTheCard) {
    // At 900 pixels wide, fourteen long labels cannot fit on one row.
    ViewerFrames v(900, 700);
    // Labels 10 through 23 share one length, so byte order puts 10 first and 23 last.
    for (int i = 0; i < 14; ++i)
        test::add_rows(v.app, "Browser number " + std::to_string(10 + i), 1);
    v.settle();
    const ImRect first = v.rect(chip_name("Browser number 10"));
    const ImRect last = v.rect(chip_name("Browser number 23"));
    EXPECT_GT(last.Min.y, first.Max.y);
    // Every chip must end left of the table area's right edge, which the filter card shares.
    const float right = v.rect("table_area").Max.x;  // the cards share their inner edge
    for (int i = 0; i < 14; ++i)
        EXPECT_LE(v.rect(chip_name("Browser number " + std::to_string(10 + i))).Max.x, right);
}

}  // namespace
}  // namespace corvane
