// Filtering in display order against filtering in row order and sorting
// afterwards, over random rows, sort states, header clicks, arriving rows
// and filters; and the pieces it is made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include "main/model/append_rows.h"
#include "main/model/filter.h"
#include "main/model/index_order.h"
#include "main/model/parallel_filter.h"
#include "main/model/sort.h"
#include "model/sort_keys.h"
#include "text/reference.h"

namespace corvane {
namespace {

using Indices = std::vector<std::size_t>;

// Few distinct texts and times, so that most sort keys tie.
struct Pool {
    // Twelve random texts, then six case variants of the first six, so the same word turns up in
    // different case; with only eight times as well, search hits and sort-key ties are both
    // common.
    explicit Pool(std::mt19937& rng) : rng_(rng) {
        for (int i = 0; i < 12; ++i) texts_.push_back(reference::random_text(rng, 3, true));
        for (int i = 0; i < 6; ++i) texts_.push_back(reference::random_case(rng, texts_[i]));
        for (int i = 0; i < 8; ++i) times_.push_back(reference::random_time(rng));
    }
    std::string text() { return texts_[pick(texts_.size())]; }
    UtcDateTime time() { return times_[pick(times_.size())]; }
    // Uniform over 0 to n minus 1, so callers pass n of at least one: pick(3) yields 0, 1 or 2,
    // and pick(1) always yields 0.
    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }

    // A reference to the caller's generator, so Pool and the test draw from one stream and a round
    // replays from the seed alone; the generator must outlive the pool.
    std::mt19937& rng_;
    std::vector<std::string> texts_;
    std::vector<UtcDateTime> times_;
};

// "Opera" is a prefix of "Opera GX", so a chip for one must not let the other through; the last
// label begins with a non-ASCII capital.
const std::string kLabels[] = {"Chrome", "Opera", "Opera GX", "\u00C9dge"};

// Draws n rows for each of the four tables into one batch and hands each table's rows to
// append_rows; n of zero hands over empty batches.
void add_rows(ViewerApp& app, Pool& pool, std::size_t n) {
    ProfileArtifacts a;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& label = kLabels[pool.pick(std::size(kLabels))];
        a.history.push_back(HistoryRow{label, pool.text(), pool.text(), pool.text(), pool.time(),
                                       static_cast<std::uint32_t>(pool.pick(3))});
        a.bookmarks.push_back(
            BookmarkRow{label, pool.text(), pool.text(), pool.text(), pool.text(), pool.time()});
        a.downloads.push_back(DownloadRow{label, pool.text(), pool.text(), pool.text(), pool.text(),
                                          pool.text(), pool.text(), pool.pick(3), pool.time()});
        // The install time stays empty when pick(3) gives 0, about one row in three, so time
        // filters with a cutoff meet extensions they drop for lacking a time.
        std::optional<UtcDateTime> installed;
        if (pool.pick(3)) installed = pool.time();
        a.extensions.push_back(ExtensionRow{label, pool.text(), pool.text(), pool.text(),
                                            pool.text(), pool.text(), installed,
                                            pool.pick(2) == 0});
    }
    append_rows(app.history, a.history);
    append_rows(app.bookmarks, a.bookmarks);
    append_rows(app.downloads, a.downloads);
    append_rows(app.extensions, a.extensions);
}

// The filter in row order, by its plain definition.
template <class Rows, class TimeOf, class FieldsOf>
Indices filter_in_row_order(const ViewerApp& app, const Rows& rows, const UtcDateTime& now,
                            TimeOf time_of, FieldsOf fields_of) {
    // Only the row tests below are written out here; the needle and cutoff come from
    // reference::needle and time_filter_cutoff with the app's display zone. Indices are pushed as
    // rows are met, so the result ascends.
    const std::string needle = reference::needle(app.search);
    const std::optional<UtcDateTime> cutoff =
        time_filter_cutoff(app.time_filter, now, app.display_zone);
    Indices out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // An empty chip set passes every browser; otherwise the label must equal one chip exactly,
        // so the chip "Opera" rejects "Opera GX".
        if (!app.selected_browsers.empty() &&
            !app.selected_browsers.contains(std::string(row.browser)))
            continue;
        const std::optional<UtcDateTime> t = time_of(row);
        // Under a cutoff a row with no time fails, and only times strictly earlier than the cutoff
        // fail, so a row exactly at the cutoff stays.
        if (cutoff && (!t || *t < *cutoff)) continue;
        // An empty needle passes the row; otherwise one field containing it is enough, and the ||
        // skips contains once a field has hit.
        bool hit = needle.empty();
        for (const std::string& f : fields_of(row)) hit = hit || reference::contains(f, needle);
        if (hit) out.push_back(i);
    }
    return out;
}

// What the four lists were before: each list filtered in row order, then
// stable-sorted with its table's is-less test.
std::array<Indices, 4> filter_then_sort(const ViewerApp& app, const UtcDateTime& now) {
    // Takes the list by value and stable-sorts it with the table's is-less test under its
    // SortState. Stability keeps row order among ties, and the pool makes ties common, so the code
    // under test must also keep tied rows in row order to agree.
    auto sorted = [&](Indices list, const auto& rows, Tab tab, auto is_less) {
        const SortState state = app.sort[static_cast<std::size_t>(tab)];
        std::stable_sort(list.begin(), list.end(),
                         [&](std::size_t a, std::size_t b) { return is_less(state, rows, a, b); });
        return list;
    };
    return {
        sorted(filter_in_row_order(
                   app, app.history, now, [](const HistoryRow& r) { return std::optional(r.when); },
                   [](const HistoryRow& r) {
                       return std::vector<std::string>{std::string(r.url), std::string(r.title),
                                                       std::string(r.profile),
                                                       std::string(r.browser)};
                   }),
               app.history, Tab::History, compare_history_rows),
        sorted(filter_in_row_order(
                   app, app.bookmarks, now,
                   [](const BookmarkRow& r) { return std::optional(r.added); },
                   [](const BookmarkRow& r) {
                       return std::vector<std::string>{
                           std::string(r.url), std::string(r.name), std::string(r.folder),
                           std::string(r.profile), std::string(r.browser)};
                   }),
               app.bookmarks, Tab::Bookmarks, compare_bookmark_rows),
        sorted(filter_in_row_order(
                   app, app.downloads, now,
                   [](const DownloadRow& r) { return std::optional(r.start); },
                   [](const DownloadRow& r) {
                       return std::vector<std::string>{
                           std::string(r.url), std::string(r.filename), std::string(r.target_path),
                           std::string(r.profile), std::string(r.browser)};
                   }),
               app.downloads, Tab::Downloads, compare_download_rows),
        sorted(filter_in_row_order(
                   app, app.extensions, now, [](const ExtensionRow& r) { return r.installed; },
                   [](const ExtensionRow& r) {
                       return std::vector<std::string>{
                           std::string(r.name), std::string(r.id), std::string(r.description),
                           std::string(r.profile), std::string(r.browser)};
                   }),
               app.extensions, Tab::Extensions, compare_extension_rows),
    };
}

std::array<Indices, 4> lists(const ViewerApp& app) {
    return {app.filtered_history, app.filtered_bookmarks, app.filtered_downloads,
            app.filtered_extensions};
}

// Each of 60 rounds starts a fresh pool and app with 0 to 39 rows per table and applies 25 events:
// pick(5) gives a header click on 0, arriving rows on 1, a search change on 2, a chip change on 3
// and a time filter on 4.
TEST(DisplayOrder, RefilterEqualsFilterThenSortOverRandomEvents) {
    std::mt19937 rng(77);
    for (int round = 0; round < 60; ++round) {
        Pool pool(rng);
        ViewerApp app;
        const UtcDateTime now = pool.time();
        add_rows(app, pool, pool.pick(40));
        for (int step = 0; step < 25; ++step) {
            const std::size_t event = pool.pick(5);
            if (event == 0) {
                // A header click re-sorts the lists as they stand.
                const SortKey key = keys::ALL[pool.pick(std::size(keys::ALL))];
                const auto t = static_cast<std::size_t>(key.table);
                // The lists are taken before the click and re-sorted stably under the new states,
                // so sort_all_tables must reorder what is listed without adding, dropping or
                // reshuffling tied rows.
                const std::array<Indices, 4> before = lists(app);
                apply_header_click(app.sort[t], key);
                sort_all_tables(app);
                std::array<Indices, 4> expected = before;
                auto resort = [&](Indices& list, const auto& rows, auto is_less, std::size_t tab) {
                    std::stable_sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) {
                        return is_less(app.sort[tab], rows, a, b);
                    });
                };
                // All four tables are re-sorted with their current states, as sort_all_tables
                // sorts every table and not only table t.
                resort(expected[0], app.history, compare_history_rows, 0);
                resort(expected[1], app.bookmarks, compare_bookmark_rows, 1);
                resort(expected[2], app.downloads, compare_download_rows, 2);
                resort(expected[3], app.extensions, compare_extension_rows, 3);
                ASSERT_EQ(lists(app), expected) << "round " << round << " step " << step;
                continue;
            }
            if (event == 1) {
                add_rows(app, pool, pool.pick(30));  // a profile's rows arrive
            } else if (event == 2) {
                // Half the time a fresh random text; otherwise the first character of a pool text
                // is added to the old search, so the needle can grow over several steps, as it
                // does while typing.
                app.search = pool.pick(2) ? reference::random_text(rng, 1, true)
                                          : app.search + pool.text().substr(0, 1);
            } else if (event == 3) {
                app.selected_browsers.clear();
                // Chips are cleared, then half the time set to one label; pick(4) covers the four
                // labels in kLabels.
                if (pool.pick(2)) app.selected_browsers = {kLabels[pool.pick(4)]};
            } else {
                // Casts 0 to 5 to TimeFilter, the same six values the filter tests reach with
                // round % 6.
                app.time_filter = static_cast<TimeFilter>(pool.pick(6));
            }
            refilter_sorted(app, now);
            const std::array<Indices, 4> want = filter_then_sort(app, now);
            ASSERT_EQ(lists(app), want)
                << "round " << round << " step " << step << " search '" << app.search << "'";
            // And the two calls it stands for, on the same state.
            refilter_rows(app, now);
            sort_all_tables(app);
            ASSERT_EQ(lists(app), want) << "round " << round << " step " << step;
        }
    }
}

// Long enough for the filter to run on several threads and for the ranks
// to take the radix sort.
TEST(DisplayOrder, LongTableEqualsFilterThenSort) {
    // 40000 rows per table; the four history keys are clicked in turn, each with its own search,
    // one of them a lone space, which the filter tests show is no text test.
    std::mt19937 rng(8);
    Pool pool(rng);
    ViewerApp app;
    add_rows(app, pool, 40000);
    const UtcDateTime now = pool.time();
    for (const auto& [key, search] :
         {std::pair{keys::HistoryTitle, ""}, std::pair{keys::HistoryWhen, "a"},
          std::pair{keys::HistoryVisits, "e"}, std::pair{keys::HistoryUrl, " "}}) {
        apply_header_click(sort_state(app, Tab::History), key);
        // Sorting comes before the new search is set, so refilter_sorted starts from lists sorted
        // under the new state but filtered for the previous search.
        sort_all_tables(app);
        app.search = search;
        refilter_sorted(app, now);
        ASSERT_EQ(lists(app), filter_then_sort(app, now)) << "column " << int(key.column);
    }
}

// The flags pass about one row in three. in_order holds the passing rows in the shuffled order and
// ascending holds them in row order: the two answers keep_passing must give.
TEST(MarkPassing, ChunksGiveTheFlagsOfOnePassAtEveryThreadCount) {
    std::mt19937 rng(3);
    for (std::size_t n : {0u, 1u, 7u, 100u, 1000u}) {
        std::vector<unsigned char> want(n);
        for (auto& p : want) p = static_cast<unsigned char>(rng() % 3 == 0);
        Indices order(n);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::shuffle(order.begin(), order.end(), rng);
        Indices in_order, ascending;
        for (std::size_t i : order)
            if (want[i]) in_order.push_back(i);
        for (std::size_t i = 0; i < n; ++i)
            if (want[i]) ascending.push_back(i);
        for (std::size_t chunk : {1u, 3u, 64u, 5000u}) {
            // Each thread's test counts its rows: every row is tested once.
            std::vector<std::size_t> tested(n, 0);
            std::vector<unsigned char> pass{9, 9};  // replaced, not appended to
            // Chunk sizes run from single rows up to 5000, more than the largest n, where one
            // chunk covers the whole table.
            mark_passing(
                n, [&] { return [&](std::size_t i) { return ++tested[i], want[i] != 0; }; }, pass,
                chunk);
            EXPECT_EQ(pass, want) << "n " << n << " chunk " << chunk;
            // Exactly n entries equal to 1 means no row was skipped or tested twice across chunk
            // boundaries; for n of zero both sides are 0.
            EXPECT_EQ(std::count(tested.begin(), tested.end(), 1u), static_cast<long>(n));
        }
        // got starts with a stale 42, so both keep_passing calls must replace its contents; with n
        // of zero both must leave it empty.
        Indices got{42};
        keep_passing(order, want, got);
        EXPECT_EQ(got, in_order) << "gathered in the given order";
        keep_passing(want, got);
        EXPECT_EQ(got, ascending) << "gathered in row order";
    }
    // hardware_concurrency may report 0, so the max with 1 keeps the expected count at least one;
    // for 40000 rows the expected count is capped at two.
    EXPECT_EQ(filter_threads(1000, 16384), 1u) << "a small table stays on one thread";
    EXPECT_EQ(filter_threads(40000, 16384),
              std::min<std::size_t>(2, std::max(1u, std::thread::hardware_concurrency())));
}

// Lengths from 0 to 70000, with 2047 and 2048 side by side, so short and long lists both meet
// std::stable_sort. A spread of 1 makes every rank tie, and spreads of 70000 and 200000 give ranks
// above 65535.
TEST(StableSortByRank, EqualsStableSortAtShortAndLongLengths) {
    std::mt19937 rng(11);
    for (std::size_t n : {0u, 1u, 2u, 50u, 2047u, 2048u, 70000u}) {
        for (std::uint32_t spread : {1u, 3u, 70000u, 200000u}) {
            std::vector<std::uint32_t> rank(n);
            for (auto& r : rank) r = static_cast<std::uint32_t>(rng() % spread);
            Indices list(n);
            std::iota(list.begin(), list.end(), std::size_t{0});
            std::shuffle(list.begin(), list.end(), rng);
            // The descending reference compares with >, so equal ranks keep their list order in
            // both directions, and stable_sort_by_rank must not reverse ties when descending.
            for (bool descending : {false, true}) {
                Indices want = list;
                std::stable_sort(want.begin(), want.end(), [&](std::size_t a, std::size_t b) {
                    return descending ? rank[a] > rank[b] : rank[a] < rank[b];
                });
                Indices got = list;
                stable_sort_by_rank(got, rank, descending);
                ASSERT_EQ(got, want) << "n " << n << " spread " << spread << " desc " << descending;
            }
        }
    }
}

}  // namespace
}  // namespace corvane
