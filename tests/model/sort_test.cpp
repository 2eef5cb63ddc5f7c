/*
 * Tests table sorting: apply_header_click updates a tab's SortState, sort_all_tables reorders each
 * filtered_* index list by its tab's state, and compare_*_rows are the is-less tests it relies on.
 * The index lists name rows in app.history and the other row vectors, so each test fills a list
 * first, either with refilter_rows or directly with iota, and only then sorts it. Rows with equal
 * keys keep the order the list had before the sort, and several expectations rest on that. The
 * last test checks every key and direction against std::stable_sort driven by ref_compare, a plain
 * comparator written here on top of the reference text helpers.
 */
#include "main/model/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <numeric>
#include <random>
#include <type_traits>

#include "main/model/filter.h"
#include "model/sort_keys.h"
#include "text/reference.h"

namespace corvane {
namespace {

using namespace std::chrono;
using Indices = std::vector<std::size_t>;

// Prints a key as its table and column numbers joined by a dot, for failure messages.
std::string key_text(SortKey key) {
    return std::to_string(int(key.table)) + "." + std::to_string(int(key.column));
}

// Builds the UtcDateTime from whole Unix seconds, so rows made here differ only in the fields
// given.
UtcDateTime at(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    const sys_seconds s =
        sys_days(year{y} / month{m} / day{d}) + hours{hh} + minutes{mm} + seconds{ss};
    return utc_from_unix(s.time_since_epoch().count());
}

// Profile and URL are fixed, so only browser, title, time and visits can separate two rows.
HistoryRow history(std::string browser, std::string title, UtcDateTime when,
                   std::uint32_t visits = 0) {
    return HistoryRow{std::move(browser), "Default", "https://example.com/",
                      std::move(title),   when,      visits};
}

// Browser, profile, id and the sixth field are fixed. By default a row is undated, has version "1"
// and is enabled, so each case varies only the field it sorts by.
ExtensionRow extension(std::string name, std::optional<UtcDateTime> installed = std::nullopt,
                       std::string version = "1", bool enabled = true) {
    return ExtensionRow{"Chrome",           "Default", "id",      std::move(name),
                        std::move(version), "",        installed, enabled};
}

// The identity list 0..n-1, standing for all rows unfiltered in arrival order.
Indices iota(std::size_t n) {
    Indices out(n);
    std::iota(out.begin(), out.end(), std::size_t{0});
    return out;
}

// 1.x: the click rule for every key, from a column of the same table.
TEST(HeaderClick, FirstClickDirectionAndFlip) {
    // The direction of a first click on each key: true (descending) for the time and number
    // columns (WHEN, VISITS, ADDED, STARTED, SIZE, INSTALLED), false for the text columns and
    // ENABLED.
    const std::pair<SortKey, bool> first_click[] = {
        {keys::HistoryWhen, true},       {keys::HistoryBrowser, false},
        {keys::HistoryProfile, false},   {keys::HistoryTitle, false},
        {keys::HistoryUrl, false},       {keys::HistoryVisits, true},
        {keys::BookmarkAdded, true},     {keys::BookmarkBrowser, false},
        {keys::BookmarkProfile, false},  {keys::BookmarkFolder, false},
        {keys::BookmarkName, false},     {keys::BookmarkUrl, false},
        {keys::DownloadStarted, true},   {keys::DownloadBrowser, false},
        {keys::DownloadProfile, false},  {keys::DownloadFilename, false},
        {keys::DownloadFromUrl, false},  {keys::DownloadSize, true},
        {keys::DownloadState, false},    {keys::ExtensionInstalled, true},
        {keys::ExtensionBrowser, false}, {keys::ExtensionProfile, false},
        {keys::ExtensionName, false},    {keys::ExtensionVersion, false},
        {keys::ExtensionEnabled, false},
    };
    for (const auto& entry : first_click) {
        const auto& [key, descending] = entry;
        // The entry's position, taken by pointer difference from the array start.
        const auto k = static_cast<int>(&entry - first_click);
        for (bool was_descending : {false, true}) {
            // From a different column, whatever its direction.
            SortState state{first_click[k == 0 ? 1 : k - 1].first, was_descending};
            apply_header_click(state, key);
            EXPECT_EQ(state, (SortState{key, descending})) << "1." << k;
            // The same column again flips, and again flips back.
            apply_header_click(state, key);
            EXPECT_EQ(state, (SortState{key, !descending})) << "1." << k << " flip";
            apply_header_click(state, key);
            EXPECT_EQ(state, (SortState{key, descending})) << "1." << k << " flip back";
        }
    }
}

// 2.x: the initial sorts of a fresh window.
TEST(SortAllTables, InitialOrders) {
    // refilter_rows fills every index list in arrival order, and sort_all_tables then applies the
    // states a new ViewerApp starts with.
    ViewerApp app;
    app.history = {history("Chrome", "old", at(2024, 1, 1)),
                   history("Chrome", "new", at(2024, 3, 1)),
                   history("Chrome", "mid", at(2024, 2, 1))};
    app.bookmarks = {BookmarkRow{"Chrome", "P", "F", "a", "u", at(2023, 1, 1)},
                     BookmarkRow{"Chrome", "P", "F", "b", "u", at(2023, 5, 1)}};
    app.downloads = {DownloadRow{"Chrome", "P", "f", "p", "u", "Complete", "", 1, at(2022, 5, 1)},
                     DownloadRow{"Chrome", "P", "f", "p", "u", "Complete", "", 1, at(2022, 1, 1)}};
    app.extensions = {extension("beta"), extension("Alpha"), extension("gamma"),
                      extension("alpha")};
    refilter_rows(app);
    sort_all_tables(app);
    // The visit times are January, March and February, so newest first gives 1, 2, 0.
    EXPECT_EQ(app.filtered_history, (Indices{1, 2, 0})) << "2.0 newest visit first";
    EXPECT_EQ(app.filtered_bookmarks, (Indices{1, 0})) << "2.1 newest bookmark first";
    EXPECT_EQ(app.filtered_downloads, (Indices{0, 1})) << "2.2 newest start first";
    // Alpha (1) and alpha (3) compare equal when case is ignored, so they keep their arrival order
    // ahead of beta (0) and gamma (2).
    EXPECT_EQ(app.filtered_extensions, (Indices{1, 3, 0, 2}))
        << "2.3 names A to Z, case ignored, ties in arrival order";
}

// 2.4: a bookmark without a readable date comes after every dated one in
// both directions, undated ones keeping their arrival order.
TEST(SortAllTables, UndatedBookmarksComeLastBothWays) {
    ViewerApp app;
    app.bookmarks = {BookmarkRow{"Chrome", "P", "F", "undated 1", "u", std::nullopt},
                     BookmarkRow{"Chrome", "P", "F", "old", "u", at(2023, 1, 1)},
                     BookmarkRow{"Chrome", "P", "F", "undated 2", "u", std::nullopt},
                     BookmarkRow{"Chrome", "P", "F", "new", "u", at(2023, 5, 1)}};
    // Descending gives new (3), old (1); ascending gives old (1), new (3). Either way the undated
    // 0 and 2 follow. Extensions differ: there an absent date comes first when ascending (case
    // 5.1).
    for (bool descending : {true, false}) {
        // Reset to arrival order so each direction sorts from the same start.
        app.filtered_bookmarks = iota(4);
        sort_state(app, Tab::Bookmarks) = {keys::BookmarkAdded, descending};
        sort_all_tables(app);
        EXPECT_EQ(app.filtered_bookmarks,
                  descending ? (Indices{3, 1, 0, 2}) : (Indices{1, 3, 0, 2}))
            << "descending " << descending;
    }
}

// 3.x: lists of every short length with all keys equal stay as they are,
// in both directions; 0 and 1 entries are never touched.
TEST(SortAllTables, EqualKeysKeepTheirOrderAtEveryLength) {
    // A fixed seed makes the shuffles, and so any failure, repeatable.
    std::mt19937 rng(5);
    for (std::size_t n : {0u, 1u, 2u, 15u, 16u, 17u, 20u, 21u, 100u}) {
        for (bool descending : {false, true}) {
            for (SortKey key : {keys::HistoryVisits, keys::HistoryTitle, keys::HistoryWhen}) {
                ViewerApp app;
                for (std::size_t i = 0; i < n; ++i)
                    app.history.push_back(
                        history("Chrome", i % 2 ? "Same" : "sAME", at(2024, 1, 1), 7));
                app.filtered_history = iota(n);
                // Shuffled, so that keeping the order cannot pass by accident when the list merely
                // happens to be sorted by index.
                std::shuffle(app.filtered_history.begin(), app.filtered_history.end(), rng);
                const Indices before = app.filtered_history;
                sort_state(app, Tab::History) = {key, descending};
                sort_all_tables(app);
                EXPECT_EQ(app.filtered_history, before)
                    << "3. n=" << n << " key " << key_text(key) << " desc " << descending;
            }
        }
    }
}

// 4.x: clicking columns one after another.
TEST(SortAllTables, ClicksOrderByTheLastColumnThenTheOneBefore) {
    ViewerApp app;
    app.history = {
        history("Firefox", "a", at(2024, 1, 1), 3), history("Chrome", "b", at(2024, 1, 3), 1),
        history("Firefox", "c", at(2024, 1, 2), 3), history("Chrome", "d", at(2024, 1, 4), 1),
        history("Chrome", "e", at(2024, 1, 2), 5),
    };
    refilter_rows(app);
    sort_all_tables(app);
    // By time: d (4 Jan), b (3 Jan), then c and e, both on 2 Jan, in arrival order, then a (1
    // Jan).
    const Indices newest_first{3, 1, 2, 4, 0};
    ASSERT_EQ(app.filtered_history, newest_first);

    SortState& state = sort_state(app, Tab::History);
    // WHEN is already the current column, so this click flips it to ascending.
    apply_header_click(state, keys::HistoryWhen);
    sort_all_tables(app);
    // Ascending: a, then the tied c and e still in the order 2, 4, then b, d.
    EXPECT_EQ(app.filtered_history, (Indices{0, 2, 4, 1, 3}))
        << "4.0 WHEN again: oldest first, ties kept";
    apply_header_click(state, keys::HistoryWhen);
    sort_all_tables(app);
    EXPECT_EQ(app.filtered_history, newest_first) << "4.1 and back, exactly as before";

    // A first click on BROWSER sorts ascending. Chrome rows 3, 1, 4 keep their newest-first order
    // from the list being sorted, then come the Firefox rows 2, 0.
    apply_header_click(state, keys::HistoryBrowser);
    sort_all_tables(app);
    EXPECT_EQ(app.filtered_history, (Indices{3, 1, 4, 2, 0}))
        << "4.2 by browser, newest first within one";

    // refilter_rows rebuilds the list in arrival order; all five rows still pass the filter, and
    // browser ties now fall back to 1, 3, 4 and 0, 2.
    app.search = " ";  // a filter edit: ties return to arrival order
    refilter_rows(app);
    sort_all_tables(app);
    EXPECT_EQ(app.filtered_history, (Indices{1, 3, 4, 0, 2})) << "4.3 after a refilter";

    // Descending by count: e has 5 visits; a and c have 3 and keep the order 0, 2 from the list
    // before; b and d have 1 and keep the order 1, 3.
    apply_header_click(state, keys::HistoryVisits);
    sort_all_tables(app);
    EXPECT_EQ(app.filtered_history, (Indices{4, 0, 2, 1, 3}))
        << "4.4 VISITS descending keeps equal counts in order";
}

// 5.x: the comparison kinds.
TEST(SortAllTables, ComparisonKinds) {
    struct Case {
        const char* name;
        std::vector<ExtensionRow> rows;
        SortState state;
        Indices want;
    };
    const UtcDateTime t1 = at(2024, 1, 1), t2 = at(2024, 2, 1);
    auto named = [](std::string name) { return extension(std::move(name)); };
    // 5.0 against 5.1: an absent date sorts below every date, so it comes first ascending, while
    // descending only reverses the comparison, which puts d (t2) and b (t1) ahead of the absent a
    // and c. 5.2 compares the bytes '1' and '9'. In 5.4, folding puts apfel before Zoo, and the
    // UTF-8 lead byte of the Ä forms sorts after ASCII, so the tied Äpfel (0) and äPFEL (2) come
    // last in arrival order.
    const Case cases[] = {
        {"5.0 INSTALLED descending: absent last",
         {extension("a"), extension("b", t1), extension("c"), extension("d", t2)},
         {keys::ExtensionInstalled, true},
         {3, 1, 0, 2}},
        {"5.1 INSTALLED ascending: absent first, in order",
         {extension("a"), extension("b", t1), extension("c"), extension("d", t2)},
         {keys::ExtensionInstalled, false},
         {0, 2, 1, 3}},
        {"5.2 VERSION is bytes: 10.2 before 9.1",
         {extension("a", {}, "9.1"), extension("b", {}, "10.2")},
         {keys::ExtensionVersion, false},
         {1, 0}},
        {"5.3 ENABLED ascending: disabled first",
         {extension("a", {}, "1", true), extension("b", {}, "1", false),
          extension("c", {}, "1", true)},
         {keys::ExtensionEnabled, false},
         {1, 0, 2}},
        {"5.4 NAME: case-only differences equal",
         {named("\u00C4pfel"), named("Zoo"), named("\u00E4PFEL"), named("apfel")},
         {keys::ExtensionName, false},
         {3, 1, 0, 2}},
        {"5.5 NAME descending keeps equal names in order",
         {named("x"), named("X"), named("y")},
         {keys::ExtensionName, true},
         {2, 0, 1}},
        {"5.6 NAME with final sigma folds like the search",
         {named("\u03BF\u03C3"), named("\u039F\u03A3"), named("\u03BF\u03C2")},
         {keys::ExtensionName, false},
         {1, 2, 0}},
    };
    for (const Case& c : cases) {
        ViewerApp app;
        app.extensions = c.rows;
        // The list is set directly, so no filter takes part in these cases.
        app.filtered_extensions = iota(c.rows.size());
        sort_state(app, Tab::Extensions) = c.state;
        sort_all_tables(app);
        EXPECT_EQ(app.filtered_extensions, c.want) << c.name;
    }
}

TEST(SortAllTables, ExactTextOrdersBytes) {
    ViewerApp app;
    for (const char* label : {"Opera GX", "opera", "Opera", "Zeta", "\u00C9dge"})
        app.history.push_back(history(label, "t", at(2024, 1, 1)));
    const char* states[] = {"State 7", "Interrupted", "Complete", "In progress", "Cancelled"};
    for (const char* s : states)
        app.downloads.push_back(
            DownloadRow{"Chrome", "P", "f", "p", "u", s, "", 0, at(2024, 1, 1)});
    app.filtered_history = iota(5);
    app.filtered_downloads = iota(5);
    sort_state(app, Tab::History) = {keys::HistoryBrowser, false};
    sort_state(app, Tab::Downloads) = {keys::DownloadState, false};
    sort_all_tables(app);
    // Byte order: Opera is a prefix of Opera GX, so it comes first; 'Z' (0x5A) sorts before 'o'
    // (0x6F); and the lead byte 0xC3 of Édge sorts after all ASCII.
    EXPECT_EQ(app.filtered_history, (Indices{2, 0, 3, 1, 4}))
        << "6.0 prefix first, upper case before lower, UTF-8 last";
    // Cancelled, Complete, In progress, Interrupted, then State 7, because 'S' sorts after 'I' and
    // 'C'.
    EXPECT_EQ(app.filtered_downloads, (Indices{4, 2, 3, 1, 0}))
        << "6.1 state labels, then numbered states";

    // 6.2: zero bytes and lengths around the eight-byte steps of the sort.
    using namespace std::string_literals;
    // The s suffix keeps embedded zero bytes in each string's length, so "ab\0" is three bytes and
    // sorts after "ab" and before "ab\0\0". Likewise "abcdefgh" < "abcdefgh\0" < "abcdefgh0" <
    // "abcdefgh1".
    const std::string profiles[] = {"ab\0"s,
                                    "ab"s,
                                    "ab\0\0"s,
                                    "a"s,
                                    "ab\x01"s,
                                    "abcdefgh1"s,
                                    "abcdefgh"s,
                                    "abcdefgh\0"s,
                                    "abcdefghijklmnopq"s,
                                    "abcdefghijklmnop"s,
                                    "abcdefgh0"s};
    app.history.clear();
    for (const std::string& p : profiles)
        app.history.push_back(HistoryRow{"C", p, "u", "t", at(2024, 1, 1), 0});
    for (bool descending : {false, true}) {
        app.filtered_history = iota(std::size(profiles));
        sort_state(app, Tab::History) = {keys::HistoryProfile, descending};
        sort_all_tables(app);
        Indices want{3, 1, 0, 2, 4, 6, 7, 10, 5, 9, 8};
        // Reversing the ascending order is valid only because no two profiles are equal.
        if (descending) std::reverse(want.begin(), want.end());  // no ties here
        EXPECT_EQ(app.filtered_history, want) << "6.2 descending " << descending;
    }
}

TEST(SortAllTables, TimeIsUtcOrderAcrossAClockChange) {
    // Berlin's clocks went back at 01:00 UTC: 02:30 summer time is earlier
    // than 02:15 winter time.
    ViewerApp app;
    // In UTC the times are 01:15, 00:30 and 00:45, so ascending gives 1, 2, 0, even though the
    // local labels would put 02:15 first.
    app.history = {history("C", "02:15 CET", at(2024, 10, 27, 1, 15)),
                   history("C", "02:30 CEST", at(2024, 10, 27, 0, 30)),
                   history("C", "02:45 CEST", at(2024, 10, 27, 0, 45))};
    app.filtered_history = iota(3);
    sort_state(app, Tab::History) = {keys::HistoryWhen, false};
    sort_all_tables(app);
    EXPECT_EQ(app.filtered_history, (Indices{1, 2, 0}));
}

TEST(SortAllTables, KeyOfAnotherTableLeavesTheListAlone) {
    ViewerApp app;
    app.history = {history("b", "b", at(2024, 1, 2)), history("a", "a", at(2024, 1, 1)),
                   history("c", "c", at(2024, 1, 3))};
    // Not the identity, so the check proves the list is left as it was rather than restored to
    // index order.
    app.filtered_history = {2, 0, 1};
    for (SortKey key : {keys::BookmarkAdded, keys::DownloadSize, keys::ExtensionName}) {
        for (bool descending : {false, true}) {
            sort_state(app, Tab::History) = {key, descending};
            sort_all_tables(app);
            EXPECT_EQ(app.filtered_history, (Indices{2, 0, 1}));
            // False in both directions means a key of another table makes every pair of history
            // rows equal, which is why the stable sort leaves the list alone.
            EXPECT_FALSE(compare_history_rows({key, descending}, app.history, 1, 0));
            EXPECT_FALSE(compare_history_rows({key, descending}, app.history, 0, 1));
        }
    }
}

// The plain definition of each key's order, written out once more here.
int sign(auto x) { return (x > 0) - (x < 0); }
// Orders by date, then second of the day, then nanosecond. The nanosecond is widened to int64
// before subtracting so the difference keeps its sign.
int cmp_time(const UtcDateTime& a, const UtcDateTime& b) {
    if (a.date != b.date) return a.date < b.date ? -1 : 1;
    if (a.second_of_day != b.second_of_day) return a.second_of_day < b.second_of_day ? -1 : 1;
    return sign(static_cast<std::int64_t>(a.nanosecond) - b.nanosecond);
}
// Compares bytes as unsigned char, so bytes of 0x80 and above sort after ASCII whatever the
// signedness of char. When one text is a prefix of the other, the shorter comes first.
int cmp_exact(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    return sign(static_cast<std::int64_t>(a.size()) - static_cast<std::int64_t>(b.size()));
}
// Bools and 32-bit counts widen to uint64 here, so false sorts before true.
int cmp_num(std::uint64_t a, std::uint64_t b) { return a < b ? -1 : (a > b); }
// An absent value sorts before a present one, and two absent values are equal.
int cmp_opt(const std::optional<UtcDateTime>& a, const std::optional<UtcDateTime>& b) {
    if (!a || !b) return cmp_num(a.has_value(), b.has_value());
    return cmp_time(*a, *b);
}
int cmp_folded(std::string_view a, std::string_view b) { return reference::compare_folded(a, b); }

// Each overload returns 0 for a key of another table, matching what the
// KeyOfAnotherTableLeavesTheListAlone test expects of compare_history_rows.
int ref_compare(SortKey k, const HistoryRow& a, const HistoryRow& b) {
    if (k == keys::HistoryWhen) return cmp_time(a.when, b.when);
    if (k == keys::HistoryBrowser) return cmp_exact(a.browser, b.browser);
    if (k == keys::HistoryProfile) return cmp_exact(a.profile, b.profile);
    if (k == keys::HistoryTitle) return cmp_folded(a.title, b.title);
    if (k == keys::HistoryUrl) return cmp_folded(a.url, b.url);
    if (k == keys::HistoryVisits) return cmp_num(a.visits, b.visits);
    return 0;
}
int ref_compare(SortKey k, const BookmarkRow& a, const BookmarkRow& b) {
    // cmp_opt would put undated bookmarks first, but the check lambda below deals with undated
    // pairs before this is reached.
    if (k == keys::BookmarkAdded) return cmp_opt(a.added, b.added);
    if (k == keys::BookmarkBrowser) return cmp_exact(a.browser, b.browser);
    if (k == keys::BookmarkProfile) return cmp_exact(a.profile, b.profile);
    if (k == keys::BookmarkFolder) return cmp_folded(a.folder, b.folder);
    if (k == keys::BookmarkName) return cmp_folded(a.name, b.name);
    if (k == keys::BookmarkUrl) return cmp_folded(a.url, b.url);
    return 0;
}
int ref_compare(SortKey k, const DownloadRow& a, const DownloadRow& b) {
    if (k == keys::DownloadStarted) return cmp_time(a.start, b.start);
    if (k == keys::DownloadBrowser) return cmp_exact(a.browser, b.browser);
    if (k == keys::DownloadProfile) return cmp_exact(a.profile, b.profile);
    if (k == keys::DownloadFilename) return cmp_folded(a.filename, b.filename);
    if (k == keys::DownloadFromUrl) return cmp_folded(a.url, b.url);
    // SIZE is numeric, while STATE below is compared as bytes, as case 6.1 expects.
    if (k == keys::DownloadSize) return cmp_num(a.bytes, b.bytes);
    if (k == keys::DownloadState) return cmp_exact(a.state, b.state);
    return 0;
}
int ref_compare(SortKey k, const ExtensionRow& a, const ExtensionRow& b) {
    if (k == keys::ExtensionInstalled) return cmp_opt(a.installed, b.installed);
    if (k == keys::ExtensionBrowser) return cmp_exact(a.browser, b.browser);
    if (k == keys::ExtensionProfile) return cmp_exact(a.profile, b.profile);
    if (k == keys::ExtensionName) return cmp_folded(a.name, b.name);
    if (k == keys::ExtensionVersion) return cmp_exact(a.version, b.version);
    if (k == keys::ExtensionEnabled) return cmp_num(a.enabled, b.enabled);
    return 0;
}

// Texts that collide often: a pool of random texts, reused in other cases,
// some behind a long shared ASCII prefix.
class TextPool {
  public:
    // Only a reference is kept, so the generator must outlive the pool, and drawing texts advances
    // the same sequence the test uses.
    explicit TextPool(std::mt19937& rng) : rng_(rng) {}
    // One draw p in 0..99 decides the outcome. With a non-empty pool, p < 40 returns a pooled text
    // in random case, and that variant is not added to the pool. Otherwise a new text is made,
    // with the second argument true when p < 45. From p = 80 up it gains a URL prefix, lower case
    // for odd p, and the new text joins the pool.
    std::string next() {
        std::uniform_int_distribution<int> percent(0, 99);
        const int p = percent(rng_);
        if (!pool_.empty() && p < 40) {
            std::uniform_int_distribution<std::size_t> pick(0, pool_.size() - 1);
            return reference::random_case(rng_, pool_[pick(rng_)]);
        }
        std::string t = reference::random_text(rng_, 6, p < 45);
        if (p >= 80) t = (p % 2 ? "https://www.example.com/" : "HTTPS://WWW.EXAMPLE.COM/") + t;
        pool_.push_back(t);
        return t;
    }

  private:
    std::mt19937& rng_;
    std::vector<std::string> pool_;
};

// 7.x: sort_all_tables and the four is-less tests equal the plain
// definition for every key, both directions and many lengths.
TEST(SortAllTables, DifferentialAgainstReference) {
    // A fixed seed keeps the 320 rows and every shuffle the same from run to run.
    std::mt19937 rng(99);
    TextPool text(rng);
    std::uniform_int_distribution<int> small(0, 3);
    // Zero, one, a mid value and the largest uint64 exercise both ends of the size comparison.
    const std::uint64_t sizes[] = {0, 1, std::uint64_t{1} << 40,
                                   std::numeric_limits<std::uint64_t>::max()};
    ViewerApp app;
    constexpr std::size_t kRows = 320;
    for (std::size_t i = 0; i < kRows; ++i) {
        app.history.push_back(HistoryRow{text.next(), text.next(), text.next(), text.next(),
                                         reference::random_time(rng),
                                         static_cast<std::uint32_t>(small(rng)) * 0x7FFFFFFFu});
        std::optional<UtcDateTime> added;  // undated bookmarks sort after every dated one
        // Only a draw of 0 leaves the date absent, so about one bookmark in four is undated.
        if (small(rng)) added = reference::random_time(rng);
        app.bookmarks.push_back(
            BookmarkRow{text.next(), text.next(), text.next(), text.next(), text.next(), added});
        app.downloads.push_back(DownloadRow{text.next(), text.next(), text.next(), text.next(),
                                            text.next(), text.next(), text.next(),
                                            sizes[small(rng)], reference::random_time(rng)});
        std::optional<UtcDateTime> installed;
        if (small(rng)) installed = reference::random_time(rng);
        app.extensions.push_back(ExtensionRow{text.next(), text.next(), text.next(), text.next(),
                                              text.next(), text.next(), installed,
                                              small(rng) % 2 == 0});
    }

    // The first n of a shuffled permutation: n distinct row indices in random order, where n never
    // exceeds kRows.
    auto random_list = [&](std::size_t n) {
        Indices all = iota(kRows);
        std::shuffle(all.begin(), all.end(), rng);
        all.resize(n);
        return all;
    };
    // Builds the expected list by stable-sorting the pre-sort list with ref_less and compares it
    // with the list sort_all_tables produced. It then checks the table's is-less test directly on
    // up to 40 adjacent pairs of the pre-sort list.
    auto check = [&](const auto& rows, const Indices& before, const Indices& got,
                     const SortState& state, auto is_less, int length) {
        auto ref_less = [&](std::size_t a, std::size_t b) {
            // An undated bookmark goes after every dated one in both directions, so the case is
            // settled before the direction flip: true only when a is dated and b is not, and two
            // undated rows tie.
            if constexpr (std::is_same_v<std::decay_t<decltype(rows[a])>, BookmarkRow>) {
                // An undated bookmark comes after every dated one, both ways.
                if (state.key == keys::BookmarkAdded && (!rows[a].added || !rows[b].added))
                    return rows[a].added.has_value() && !rows[b].added.has_value();
            }
            const int c = ref_compare(state.key, rows[a], rows[b]);
            // Negating the comparison when descending leaves ties at 0, so stable_sort keeps equal
            // rows in their prior order, just as the code under test must.
            return (state.descending ? -c : c) < 0;
        };
        Indices want = before;
        std::stable_sort(want.begin(), want.end(), ref_less);
        EXPECT_EQ(got, want) << "7. key " << key_text(state.key) << " desc " << state.descending
                             << " n " << length;
        for (int i = 0; i + 1 < static_cast<int>(before.size()) && i < 40; ++i)
            ASSERT_EQ(is_less(state, rows, before[i], before[i + 1]),
                      ref_less(before[i], before[i + 1]))
                << "7. is-less, key " << key_text(state.key);
    };

    // 11 lengths, 25 keys and 2 directions. Every table gets the same state, so each list is also
    // sorted by keys of the other three tables, where ref_compare gives 0 and the list must come
    // back unchanged.
    for (int length : {0, 1, 2, 3, 15, 16, 17, 20, 21, 64, 320}) {
        for (int k = 0; k < 25; ++k) {
            for (bool descending : {false, true}) {
                const SortState state{keys::ALL[k], descending};
                app.sort = {state, state, state, state};
                app.filtered_history = random_list(length);
                app.filtered_bookmarks = random_list(length);
                app.filtered_downloads = random_list(length);
                app.filtered_extensions = random_list(length);
                // Copies taken before the sort, to serve as both the stable-sort input and the
                // source of the pair checks.
                const Indices h = app.filtered_history, b = app.filtered_bookmarks,
                              d = app.filtered_downloads, e = app.filtered_extensions;
                sort_all_tables(app);
                check(app.history, h, app.filtered_history, state, compare_history_rows, length);
                check(app.bookmarks, b, app.filtered_bookmarks, state, compare_bookmark_rows,
                      length);
                check(app.downloads, d, app.filtered_downloads, state, compare_download_rows,
                      length);
                check(app.extensions, e, app.filtered_extensions, state, compare_extension_rows,
                      length);
            }
        }
    }
}

}  // namespace
}  // namespace corvane
