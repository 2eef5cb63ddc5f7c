// Filter and sort on a large History table, each as a ratio to a plain
// baseline measured in the same run:
//   refilter_rows, ASCII needle      / byte substring search of the same fields  (target <= 3),
//                  once common and once found nowhere
//   refilter_rows, non-ASCII needle  / byte substring search of the same fields  (target <= 8)
//   sort_all_tables after a TITLE click / std::stable_sort by precomputed lower-case keys (target
//   <= 1.5)
// Usage: bench_filter_sort [rows]   (default 1,000,000). Build it without
// sanitizers and with optimisation for figures worth comparing.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "main/model/filter.h"
#include "main/model/sort.h"
#include "main/text/text_fold.h"

namespace {

using namespace corvane;
using Clock = std::chrono::steady_clock;

constexpr const char* kDomains[] = {
    "www.google.com",    "github.com",           "en.wikipedia.org", "www.youtube.com",
    "stackoverflow.com", "news.ycombinator.com", "www.reddit.com",   "docs.python.org",
    "www.amazon.de",     "mail.example.org",     "cdn.jsdelivr.net", "www.bbc.co.uk",
};
constexpr const char* kWords[] = {
    "Home",  "search", "Results", "the",     "and",      "Login", "Account", "settings", "News",
    "Video", "Python", "Docs",    "Release", "Notes",    "issue", "Pull",    "Request",  "How",
    "to",    "fix",    "Error",   "in",      "C++",      "Linux", "Windows", "Download", "Free",
    "Best",  "review", "2024",    "Guide",   "Tutorial", "Wiki",  "Page",    "Shopping", "Cart",
};
// Every entry holds at least one non-ASCII letter, so each title that uses one is not pure ASCII.
constexpr const char* kForeignWords[] = {
    "Über",     "Straße",  "Größe",     "Ärger",  "Café",     "Français", "Español",
    "Привет",   "Новости", "Москва",    "Ελλάδα", "ΕΙΔΗΣΕΙΣ", "日本語",   "東京",
    "İstanbul", "Łódź",    "Žluťoučký", "naïve",  "Ångström",
};
constexpr const char* kBrowsers[] = {"Chrome", "Edge", "Firefox", "Brave"};
constexpr const char* kProfiles[] = {"Default", "Profile 1", "default-release"};

// Picks an element uniformly by index 0 to N-1; the array size is deduced from the argument.
template <class T, std::size_t N>
const T& pick(std::mt19937& rng, const T (&items)[N]) {
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

std::string make_url(std::mt19937& rng) {
    std::string url = "https://";
    url += pick(rng, kDomains);
    const int segments = std::uniform_int_distribution<int>(1, 6)(rng);
    for (int i = 0; i < segments; ++i) {
        url += '/';
        const int len = std::uniform_int_distribution<int>(3, 14)(rng);
        // The character string has 38 characters, so rng() % 38 reaches every one of them and
        // never the terminating null.
        for (int k = 0; k < len; ++k) url += "abcdefghijklmnopqrstuvwxyz0123456789-_"[rng() % 38];
    }
    if (rng() % 3 == 0)
        url +=
            "?q=" + std::string(pick(rng, kWords)) + "&hl=en&source=hp&ei=" + std::to_string(rng());
    return url;
}

// Makes two to nine words. When `foreign` is set, each word has a one-in-three chance of coming
// from kForeignWords, and one more foreign word is always appended, so every foreign title holds
// non-ASCII text.
std::string make_title(std::mt19937& rng, bool foreign) {
    std::string title;
    const int words = std::uniform_int_distribution<int>(2, 9)(rng);
    for (int i = 0; i < words; ++i) {
        if (i) title += ' ';
        title += (foreign && rng() % 3 == 0) ? pick(rng, kForeignWords) : pick(rng, kWords);
    }
    if (foreign) title += std::string(" ") + pick(rng, kForeignWords);
    return title;
}

ViewerApp make_app(std::size_t rows) {
    // A fixed seed gives the same table on every run, so figures from different builds compare the
    // same data.
    std::mt19937 rng(12345);
    ViewerApp app;
    app.history.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        HistoryRow row;
        row.browser = pick(rng, kBrowsers);
        row.profile = pick(rng, kProfiles);
        row.url = make_url(rng);
        // Rows 0, 10, 20 and so on get foreign titles, one row in ten.
        row.title = make_title(rng, i % 10 == 0);
        row.when = utc_from_unix(1600000000 + static_cast<std::int64_t>(rng() % 100000000));
        row.visits = static_cast<std::uint32_t>(rng() % 50);
        app.history.push_back(std::move(row));
    }
    return app;
}

// The fastest of a few runs, in milliseconds.
double best_ms(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto t0 = Clock::now();
        work();
        const auto t1 = Clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
}

// The baseline filter: the same fields, the same order, a plain byte search.
std::vector<std::size_t> byte_search(const std::vector<HistoryRow>& rows, std::string_view needle) {
    // Checks url, title, profile and browser in that order and stops at the first hit. The
    // comparison is exact bytes, so "straße" does not match "Straße", and its row count need not
    // equal the one refilter_rows lists.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HistoryRow& r = rows[i];
        if (std::string_view(r.url).find(needle) != std::string_view::npos ||
            std::string_view(r.title).find(needle) != std::string_view::npos ||
            std::string_view(r.profile).find(needle) != std::string_view::npos ||
            std::string_view(r.browser).find(needle) != std::string_view::npos)
            out.push_back(i);
    }
    return out;
}

void bench_filter(ViewerApp& app, const char* label, const std::string& needle, double target) {
    const int runs = 5;
    std::vector<std::size_t> base;
    const double base_ms = best_ms(
        runs, [] {}, [&] { base = byte_search(app.history, needle); });
    // refilter_rows takes its needle from app.search, so it is set after the baseline and before
    // the timed runs.
    app.search = needle;
    const double ms = best_ms(
        runs, [] {}, [&] { refilter_rows(app); });
    fmt::print(
        "refilter_rows, {:<9} needle {:<12}: {:8.2f} ms  baseline {:8.2f} ms  ratio {:5.2f}  "
        "(target <= {})  "
        "[{} / {} rows listed]\n",
        label, fmt::format("\"{}\"", needle), ms, base_ms, ms / base_ms, target,
        app.filtered_history.size(), base.size());
}

void bench_sort(ViewerApp& app) {
    const int runs = 3;
    // An empty search lists every row before the first sort. That initial order is saved as the
    // shared input for both timings.
    app.search.clear();
    refilter_rows(app);
    sort_all_tables(app);  // the initial sort, WHEN descending
    const std::vector<std::size_t> start = app.filtered_history;

    std::vector<std::string> keys;
    keys.reserve(app.history.size());
    // The lower-case keys are built once, outside the timing, so the baseline measures only the
    // comparisons.
    for (const HistoryRow& r : app.history) keys.push_back(to_lower(r.title));
    std::vector<std::size_t> list;
    const double base_ms = best_ms(
        runs, [&] { list = start; },
        [&] {
            std::stable_sort(list.begin(), list.end(),
                             [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        });

    // The click is applied once, before timing, so each timed run sorts the same starting order by
    // the same key.
    apply_header_click(sort_state(app, Tab::History), SortKey{Tab::History, 3});  // TITLE
    const double ms = best_ms(
        runs, [&] { app.filtered_history = start; }, [&] { sort_all_tables(app); });
    // The whole index list must match. stable_sort keeps rows with equal titles in their starting,
    // newest-first order, so any other tie-break or key comparison shows up as a difference.
    const bool same = app.filtered_history == list;
    fmt::print(
        "sort_all_tables after a TITLE click:  {:8.2f} ms  baseline {:8.2f} ms  ratio {:5.2f}  "
        "(target <= 1.5)  "
        "[{}]\n",
        ms, base_ms, ms / base_ms,
        same ? "same order as the baseline" : "ORDER DIFFERS FROM THE BASELINE");
}

}  // namespace

int main(int argc, char** argv) {
    // A non-numeric argument makes strtoull return 0, giving an empty table.
    const std::size_t rows = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    fmt::print("{} history rows\n", rows);
    ViewerApp app = make_app(rows);
    bench_filter(app, "ASCII", "wiki", 3);
    bench_filter(app, "ASCII", "nosuchpage", 3);  // found nowhere: every field is read to its end
    bench_filter(app, "non-ASCII", "straße", 8);
    bench_sort(app);
    return 0;
}
