/*
 * Checks refilter_rows and time_filter_cutoff: which rows the browser chips, search text and time
 * filter keep in each of the four tables, and where each time filter's cutoff falls. Fixed cases
 * run on sample_app, a small scan of all four tables, through run, which refilters a copy and
 * returns the four index lists together. Cutoff cases pin the fixed ranges to exact second counts
 * and Today to local or display-zone midnight, including days whose midnight was skipped or
 * doubled. A differential test then compares the filter on random scans with a plain reference
 * written inline.
 */
#include "main/model/filter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "support/local_zone.h"
#include "support/scoped_tz.h"
#include "text/reference.h"

namespace corvane {
namespace {

using namespace std::chrono;
using Indices = std::vector<std::size_t>;

// Builds a UtcDateTime from civil UTC fields through sys_days, so at(2024, 6, 10) is that day's
// UTC midnight, and ns adds nanoseconds past the second.
UtcDateTime at(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0,
               std::uint32_t ns = 0) {
    const sys_seconds s =
        sys_days(year{y} / month{m} / day{d}) + hours{hh} + minutes{mm} + seconds{ss};
    return utc_from_unix(s.time_since_epoch().count(), ns);
}

// The 500 ns let the range cutoffs show that the fraction is kept: seven days earlier is at(2024,
// 6, 3, 12, 0, 0, 500).
const UtcDateTime kNow = at(2024, 6, 10, 12, 0, 0, 500);

// Every history row gets the profile "Default", and the time kNow unless one is given, which is
// why case 2.2 finds all four history rows.
HistoryRow history(std::string browser, std::string url, std::string title,
                   UtcDateTime when = kNow) {
    return HistoryRow{std::move(browser), "Default", std::move(url), std::move(title), when, 1};
}

// A small scan: two browsers, rows in all four tables.
ViewerApp sample_app() {
    // History row 2 is labelled Firefox, but its url and title contain "chrom", so text hits and
    // chip hits can be told apart; row 1 carries non-ASCII letters for the case-folding cases.
    ViewerApp app;
    app.history = {
        history("Chrome", "https://github.com/", "GitHub"),
        history("Opera GX", "https://news.example/", "\u00C4rger im B\u00FCro"),
        history("Firefox", "https://chromium.org/", "Chrome Releases"),
        history("Opera", "https://example.org/", "Example"),
    };
    // Bookmark 0's folder keeps doubled spaces around the >, which case 2.5 matches as written,
    // and its profile "Work" contains no "default".
    app.bookmarks = {
        BookmarkRow{"Chrome", "Work", "Bookmarks bar  >  Tools", "Docs", "https://docs.example/",
                    kNow},
        BookmarkRow{"Firefox", "default-release", "Menu", "Recipes", "https://food.example/", kNow},
    };
    // The download's state and MIME type hold words found in no other field, so cases 1.7 and 1.8
    // show that those two fields are not searched.
    app.downloads = {
        DownloadRow{"Chrome", "Default", "setup.exe", "C:\\Users\\me\\Downloads\\setup.exe",
                    "https://dl.example/setup.exe", "Complete", "application/x-msdownload", 4096,
                    kNow},
    };
    // Extension 1 has no install time, so any cutoff drops it.
    app.extensions = {
        ExtensionRow{"Chrome", "Default", "abcdef", "uBlock", "1.2.3", "Blocks ads", kNow, true},
        ExtensionRow{"Firefox", "default-release", "xyz@moz", "Dark Reader", "4.9", "",
                     std::nullopt, false},
    };
    return app;
}

struct Lists {
    Indices history, bookmarks, downloads, extensions;
    friend bool operator==(const Lists&, const Lists&) = default;
};

Lists lists(const ViewerApp& app) {
    return {app.filtered_history, app.filtered_bookmarks, app.filtered_downloads,
            app.filtered_extensions};
}

// Takes the app by value, so refilter_rows works on a copy; callers move a fresh sample_app in for
// each case.
Lists run(ViewerApp app, const UtcDateTime& now = kNow) {
    refilter_rows(app, now);
    return lists(app);
}

// 1.x: what the three filter inputs keep on a fixed scan.
TEST(Refilter, KeepsTheRowsThatPassEveryTest) {
    struct Case {
        const char* name;
        std::string search;
        std::set<std::string> browsers;
        Lists want;
    };
    const Lists all{{0, 1, 2, 3}, {0, 1}, {0}, {0, 1}};
    const Lists none{};
    // Case 1.2 traced: the search is trimmed and folded to "chrome", which hits history 0 by
    // label, history 2 by url and title, and the Chrome bookmark, download and extension by label;
    // Opera GX row 1 has no such text.
    const Case cases[] = {
        {"1.0 no filter lists every row in row order", "", {}, all},
        {"1.1 white space only is no text test", " \t\u00A0\u3000 ", {}, all},
        {"1.2 CHROME in capitals: label Chrome and chromium.org",
         "  CHROME ",
         {},
         {{0, 2}, {0}, {0}, {0}}},
        {"1.3 only Opera: not Opera GX", "", {"Opera"}, {{3}, {}, {}, {}}},
        {"1.4 chip of a browser not scanned lists nothing", "", {"Vivaldi"}, none},
        {"1.5 chips and text together", "chrom", {"Firefox"}, {{2}, {}, {}, {}}},
        {"1.6 small a with diaeresis finds the capital", "\u00E4rger", {}, {{1}, {}, {}, {}}},
        {"1.7 a download's state is not searched", "complete", {}, none},
        {"1.8 a download's MIME type is not searched", "msdownload", {}, none},
        {"1.9 an extension's version is not searched", "1.2.3", {}, none},
        {"1.10 inner spaces belong to the needle", "im b\u00FCro", {}, {{1}, {}, {}, {}}},
        {"1.11 the words in another order do not match", "b\u00FCro im", {}, none},
        {"1.12 browser chips are case-sensitive", "", {"chrome"}, none},
    };
    for (const Case& c : cases) {
        ViewerApp app = sample_app();
        app.search = c.search;
        app.selected_browsers = c.browsers;
        EXPECT_EQ(run(std::move(app)), c.want) << c.name;
    }
}

// 2.x: every searched field of every table is searched, and nothing else.
TEST(Refilter, SearchesEachTablesFields) {
    struct Case {
        const char* name;
        std::string search;
        Lists want;
    };
    // Case 2.2 traced: "DEFAULT" folds to "default", which is found in the profile "Default" of
    // every history row, the download and extension 0, and in "default-release" of bookmark 1 and
    // extension 1; bookmark 0's "Work" misses.
    const Case cases[] = {
        {"2.0 history url", "news.example", {{1}, {}, {}, {}}},
        {"2.1 history title", "chrome rel", {{2}, {}, {}, {}}},
        {"2.2 profile, every table", "DEFAULT", {{0, 1, 2, 3}, {1}, {0}, {0, 1}}},
        {"2.3 bookmark url", "food.", {{}, {1}, {}, {}}},
        {"2.4 bookmark name", "recipes", {{}, {1}, {}, {}}},
        {"2.5 bookmark folder", "bar  >  tools", {{}, {0}, {}, {}}},
        {"2.6 bookmark profile", "work", {{}, {0}, {}, {}}},
        {"2.7 download url", "dl.example", {{}, {}, {0}, {}}},
        {"2.8 download file name and path", "setup.exe", {{}, {}, {0}, {}}},
        {"2.9 download path only", "users\\me", {{}, {}, {0}, {}}},
        {"2.10 extension name", "ublock", {{}, {}, {}, {0}}},
        {"2.11 extension id", "xyz@moz", {{}, {}, {}, {1}}},
        {"2.12 extension description", "blocks ads", {{}, {}, {}, {0}}},
        {"2.13 browser label", "opera gx", {{1}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        ViewerApp app = sample_app();
        app.search = c.search;
        EXPECT_EQ(run(std::move(app)), c.want) << c.name;
    }
}

TEST(Refilter, ReplacesOldContentsAndChangesNothingElse) {
    ViewerApp app = sample_app();
    // Stale contents, one index past the end of its table, must be replaced, not appended to or
    // kept.
    app.filtered_history = {3, 3, 3};
    app.filtered_extensions = {7};
    app.search = "  GitHub ";
    // dirty is set beforehand to show that refilter_rows leaves it as it was; the search keeps its
    // spaces even though "GitHub" is still found.
    app.dirty = true;
    refilter_rows(app, kNow);
    EXPECT_EQ(lists(app), (Lists{{0}, {}, {}, {}}));
    EXPECT_EQ(app.search, "  GitHub ");
    EXPECT_TRUE(app.dirty);
    EXPECT_EQ(app.history.size(), 4u);
}

// 3.x: cut-offs of the fixed ranges, to the nanosecond.
TEST(TimeFilterCutoff, LastRangesAreFixedSecondCounts) {
    struct Case {
        const char* name;
        TimeFilter filter;
        UtcDateTime now;
        std::optional<UtcDateTime> want;
    };
    // Worked numbers: 7, 30, 90 and 365 days of 86400 s are 604800, 2592000, 7776000 and 31536000
    // s. Counting 365 days back from 2024-03-01 00:00:01 crosses 2024-02-29 and lands on
    // 2023-03-02, while from 2023-03-01 no leap day lies between and it lands on 2022-03-01.
    const Case cases[] = {
        {"3.0 all time", TimeFilter::AllTime, kNow, std::nullopt},
        {"3.1 7 days", TimeFilter::Last7Days, kNow, at(2024, 6, 3, 12, 0, 0, 500)},
        {"3.2 30 days", TimeFilter::Last30Days, kNow, at(2024, 5, 11, 12, 0, 0, 500)},
        {"3.3 90 days", TimeFilter::Last90Days, kNow, at(2024, 3, 12, 12, 0, 0, 500)},
        {"3.4 a year is 365 days, across a leap day", TimeFilter::LastYear, at(2024, 3, 1, 0, 0, 1),
         at(2023, 3, 2, 0, 0, 1)},
        {"3.5 a year without a leap day", TimeFilter::LastYear, at(2023, 3, 1), at(2022, 3, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(time_filter_cutoff(c.filter, c.now, DisplayZone{}), c.want) << c.name;
        if (c.want) {
            // Whatever the dates, the span must be one of the four fixed counts, so no range
            // follows calendar months or years.
            const std::int64_t seconds = unix_seconds(c.now) - unix_seconds(*c.want);
            EXPECT_TRUE(seconds == 604800 || seconds == 2592000 || seconds == 7776000 ||
                        seconds == 31536000)
                << c.name;
        }
    }
}

// 4.x: "Today" under the local zone, including midnights that did not
// happen exactly once.
TEST(TimeFilterCutoff, TodayIsLocalMidnightWhenItHappenedOnce) {
    SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE();
    struct Case {
        const char* name;
        const char* zone;
        UtcDateTime now;
        std::optional<UtcDateTime> want;
    };
    // Berlin in summer is two hours ahead, so local midnight of 10 June is 22:00 UTC on the 9th;
    // one second before that it is still the 9th locally, and the cutoff moves back to 22:00 on
    // the 8th. At 02:00 UTC New York reads 22:00 on the 9th, four hours behind, so its midnight
    // was 04:00 UTC. Days whose midnight was skipped or came twice give no cutoff.
    const Case cases[] = {
        {"4.0 UTC", "UTC", kNow, at(2024, 6, 10)},
        {"4.1 Berlin summer", "Europe/Berlin", kNow, at(2024, 6, 9, 22)},
        {"4.2 Berlin, just after local midnight", "Europe/Berlin", at(2024, 6, 9, 22, 0, 1),
         at(2024, 6, 9, 22)},
        {"4.3 Berlin, just before it: the previous day", "Europe/Berlin",
         at(2024, 6, 9, 21, 59, 59), at(2024, 6, 8, 22)},
        {"4.4 New York: local date behind the UTC date", "America/New_York", at(2024, 6, 10, 2),
         at(2024, 6, 9, 4)},
        {"4.5 Sao Paulo, midnight skipped", "America/Sao_Paulo", at(2018, 11, 4, 15), std::nullopt},
        {"4.6 Havana, midnight twice", "America/Havana", at(2018, 11, 4, 15), std::nullopt},
        {"4.7 Havana between its two midnights", "America/Havana", at(2018, 11, 4, 4, 30),
         std::nullopt},
        {"4.8 Beirut, midnight skipped", "Asia/Beirut", at(2018, 3, 25, 9), std::nullopt},
        {"4.9 Beirut, the fall-back day has one midnight", "Asia/Beirut", at(2018, 10, 28, 9),
         at(2018, 10, 27, 22)},
        {"4.10 Guyana, midnight twice without daylight saving", "America/Guyana",
         at(1992, 3, 29, 12), std::nullopt},
    };
    for (const Case& c : cases) {
        ScopedTz tz(c.zone);
        EXPECT_EQ(time_filter_cutoff(TimeFilter::Today, c.now, DisplayZone{}), c.want) << c.name;
    }
}

// 4.20: "Today" follows the display zone the cells show: a picked zone, the
// system's zone for the empty id, UTC for an id the zone rules do not know.
// It keeps exactly the rows whose date read in that zone is the date of now
// there.
TEST(Refilter, TodayKeepsTheRowsDatedTodayInTheDisplayZone) {
    SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE();
    ScopedTz tz("Europe/Berlin");  // the system's zone, for the empty id
    // Worked numbers: at 03:30 UTC on 10 June it is 20:30 on the 9th in Los Angeles, 12:30 on the
    // 10th in Tokyo and 05:30 in Berlin, so each zone's midnight lies within the two days covered.
    const UtcDateTime now = at(2024, 6, 10, 3, 30);
    ViewerApp app;
    // Every half hour over the two days before now: each zone's midnight
    // falls between two rows.
    for (int half_hours = 0; half_hours <= 4 * 24; ++half_hours) {
        const std::int64_t s = unix_seconds(now) - 1800 * std::int64_t{half_hours};
        app.history.push_back(history("Chrome", "https://a/", "t", utc_from_unix(s)));
    }
    app.time_filter = TimeFilter::Today;
    for (const char* id : {"America/Los_Angeles", "Asia/Tokyo", "", "Mars/Olympus_Mons"}) {
        // The ids cover a picked zone on each side of UTC, the empty id that follows TZ, and an id
        // the zone rules do not know.
        app.display_zone = open_display_zone(id);
        refilter_rows(app, now);
        const std::optional<ClockReading> today = zone_reading(app.display_zone, now);
        ASSERT_TRUE(today) << id;
        Indices want;
        // The expected rows come from each row's own date in the zone compared with now's date,
        // not from the cutoff, so the cutoff is checked against dates read independently.
        for (std::size_t i = 0; i < app.history.size(); ++i) {
            const std::optional<ClockReading> r =
                zone_reading(app.display_zone, app.history[i].when);
            ASSERT_TRUE(r) << id;
            if (r->year == today->year && r->month == today->month && r->day == today->day)
                want.push_back(i);
        }
        // Neither empty nor full, so the day boundary really falls among the rows rather than
        // before or after all of them.
        EXPECT_FALSE(want.empty()) << id;
        EXPECT_LT(want.size(), app.history.size()) << id;
        EXPECT_EQ(app.filtered_history, want) << id;
    }
    // The zones really differ: Los Angeles is still on the 9th, Tokyo,
    // Berlin and UTC are on the 10th, each from its own midnight.
    EXPECT_EQ(time_filter_cutoff(TimeFilter::Today, now, open_display_zone("America/Los_Angeles")),
              at(2024, 6, 9, 7));
    EXPECT_EQ(time_filter_cutoff(TimeFilter::Today, now, open_display_zone("Asia/Tokyo")),
              at(2024, 6, 9, 15));
    EXPECT_EQ(time_filter_cutoff(TimeFilter::Today, now, open_display_zone("")),
              at(2024, 6, 9, 22));
    EXPECT_EQ(time_filter_cutoff(TimeFilter::Today, now, open_display_zone("Mars/Olympus_Mons")),
              at(2024, 6, 10));
}

// 5.x: the time test on rows.
TEST(Refilter, TimeTestKeepsRowsFromTheCutoffOn) {
    SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE();
    ViewerApp app;
    // week_ago lies exactly 604800 s before kNow, nanoseconds included, and row 1 one nanosecond
    // earlier; row 3 is later than now yet still passes, because the time test has only a lower
    // bound.
    const UtcDateTime week_ago = at(2024, 6, 3, 12, 0, 0, 500);
    app.history = {
        history("Chrome", "https://a/", "exactly at the cutoff", week_ago),
        history("Chrome", "https://b/", "one nanosecond earlier", at(2024, 6, 3, 12, 0, 0, 499)),
        history("Chrome", "https://c/", "now", kNow),
        history("Chrome", "https://d/", "later than now", at(2030, 1, 1)),
    };
    app.extensions = {
        ExtensionRow{"Chrome", "Default", "a", "timed", "1", "", kNow, true},
        ExtensionRow{"Chrome", "Default", "b", "never installed", "1", "", std::nullopt, true},
    };
    // With UTC as the zone, Today starts at 00:00 UTC on 10 June, which rows 2 and 3 reach and the
    // 3 June rows do not.
    ScopedTz tz("UTC");
    struct Case {
        const char* name;
        TimeFilter filter;
        UtcDateTime now;
        Indices history, extensions;
    };
    // Under any cutoff extension 1, which has no install time, is dropped; only all-time keeps it.
    const Case cases[] = {
        {"5.0 all time", TimeFilter::AllTime, kNow, {0, 1, 2, 3}, {0, 1}},
        {"5.1 7 days: the row at exactly 604,800 s passes",
         TimeFilter::Last7Days,
         kNow,
         {0, 2, 3},
         {0}},
        {"5.2 today", TimeFilter::Today, kNow, {2, 3}, {0}},
        {"5.3 a year", TimeFilter::LastYear, kNow, {0, 1, 2, 3}, {0}},
    };
    for (const Case& c : cases) {
        app.time_filter = c.filter;
        refilter_rows(app, c.now);
        EXPECT_EQ(app.filtered_history, c.history) << c.name;
        EXPECT_EQ(app.filtered_extensions, c.extensions) << c.name;
    }
    // 5.4: a day whose midnight was skipped cuts nothing, so the extension
    // without an install time is listed again.
    ScopedTz sao_paulo("America/Sao_Paulo");
    app.time_filter = TimeFilter::Today;
    refilter_rows(app, at(2018, 11, 4, 15));
    EXPECT_EQ(app.filtered_extensions, (Indices{0, 1})) << "5.4";
}

// 6.x: the whole filter equals its plain definition on random scans.
TEST(Refilter, DifferentialAgainstReference) {
    // 300 rounds of 40 random rows per table; bookmarks and extensions leave their time empty half
    // the time.
    std::mt19937 rng(2024);
    const std::string labels[] = {"Chrome", "Opera", "Opera GX", "Firefox", "\u00C9dge"};
    std::uniform_int_distribution<std::size_t> label(0, std::size(labels) - 1);
    auto text = [&] { return reference::random_text(rng, 8, true); };
    std::uniform_int_distribution<int> coin(0, 1);

    for (int round = 0; round < 300; ++round) {
        ViewerApp app;
        for (int i = 0; i < 40; ++i) {
            app.history.push_back(HistoryRow{labels[label(rng)], text(), text(), text(),
                                             reference::random_time(rng), 0});
            std::optional<UtcDateTime> added;
            if (coin(rng)) added = reference::random_time(rng);
            app.bookmarks.push_back(
                BookmarkRow{labels[label(rng)], text(), text(), text(), text(), added});
            app.downloads.push_back(DownloadRow{labels[label(rng)], text(), text(), text(), text(),
                                                text(), text(), 0, reference::random_time(rng)});
            std::optional<UtcDateTime> installed;
            if (coin(rng)) installed = reference::random_time(rng);
            app.extensions.push_back(ExtensionRow{labels[label(rng)], text(), text(), text(),
                                                  text(), text(), installed, false});
        }
        // Half the time the search is replaced by the first three characters of history row 0's
        // url, in random case with spaces around, so some rounds search for text that occurs in
        // the scan.
        app.search = reference::random_text(rng, 2, true);
        if (coin(rng))
            app.search = " " + reference::random_case(rng, app.history[0].url.substr(0, 3)) + " ";
        if (coin(rng)) app.selected_browsers = {labels[label(rng)], labels[label(rng)]};
        // round % 6 cycles through all six time filters over the rounds.
        app.time_filter = static_cast<TimeFilter>(round % 6);
        const UtcDateTime now = reference::random_time(rng);

        refilter_rows(app, now);

        const std::string needle = reference::needle(app.search);
        // The cutoff is taken from time_filter_cutoff with a default DisplayZone, so this test
        // checks the row tests; the cutoff itself is covered by the 3.x and 4.x cases.
        const std::optional<UtcDateTime> cutoff =
            time_filter_cutoff(app.time_filter, now, DisplayZone{});
        // Keeps a row when no chip is set or its label is one of the chips, when it has a time at
        // or after any cutoff, and when the needle is empty or found in one of the listed fields;
        // unlisted fields such as state, MIME type and version never take part.
        auto expect = [&](const auto& rows, const Indices& got, auto time_of, auto fields_of) {
            Indices want;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const auto& row = rows[i];
                if (!app.selected_browsers.empty() &&
                    !app.selected_browsers.count(std::string(row.browser)))
                    continue;
                const std::optional<UtcDateTime> t = time_of(row);
                if (cutoff && (!t || *t < *cutoff)) continue;
                bool hit = needle.empty();
                for (const std::string& f : fields_of(row))
                    hit = hit || reference::contains(f, needle);
                if (hit) want.push_back(i);
            }
            EXPECT_EQ(got, want) << "round " << round << " needle '" << needle << "'";
        };
        expect(
            app.history, app.filtered_history,
            [](const HistoryRow& r) { return std::optional(r.when); },
            [](const HistoryRow& r) {
                return std::vector{r.url, r.title, std::string(r.profile), std::string(r.browser)};
            });
        expect(
            app.bookmarks, app.filtered_bookmarks, [](const BookmarkRow& r) { return r.added; },
            [](const BookmarkRow& r) {
                return std::vector{std::string(r.url), r.name, std::string(r.folder),
                                   std::string(r.profile), std::string(r.browser)};
            });
        expect(
            app.downloads, app.filtered_downloads,
            [](const DownloadRow& r) { return std::optional(r.start); },
            [](const DownloadRow& r) {
                return std::vector{std::string(r.url), r.filename, r.target_path,
                                   std::string(r.profile), std::string(r.browser)};
            });
        expect(
            app.extensions, app.filtered_extensions,
            [](const ExtensionRow& r) { return r.installed; },
            [](const ExtensionRow& r) {
                return std::vector{r.name, r.id, r.description, std::string(r.profile),
                                   std::string(r.browser)};
            });
    }
}

}  // namespace
}  // namespace corvane
