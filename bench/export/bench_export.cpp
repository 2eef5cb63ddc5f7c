// The History export, as a ratio to the sqlite3 command-line tool writing
// the same columns of the same database to CSV in the same run:
//   export_csv of N history rows (UTC and local time) / sqlite3 -csv  (target <= 0.35)
// The rows are read from the database into the viewer first (not timed),
// in a Chromium-style `urls` table; both write to files in a temporary
// folder. Usage: bench_export [rows]   (default 1,000,000). Needs sqlite3
// on the PATH. Build it without sanitizers and with optimisation.
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "main/export/csv_export.h"
#include "main/model/display_zone.h"
#include "main/model/sort.h"

namespace {

using namespace corvane;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr std::int64_t kWebkitToUnix = 11644473600;  // seconds from 1601 to 1970

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        fmt::print(stderr, "sqlite: {}\n", error ? error : "?");
        std::exit(1);
    }
}

void make_database(const fs::path& path, std::size_t rows) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    exec(db,
         "CREATE TABLE urls(id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, "
         "visit_count INTEGER, last_visit_time INTEGER); BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO urls(url, title, visit_count, last_visit_time) "
                       "VALUES(?,?,?,?)",
                       -1, &insert, nullptr);
    constexpr const char* kWords[] = {"Home", "search",  "Results", "Release", "Notes", "issue",
                                      "Pull", "Request", "Linux",   "Guide",   "Über",  "a,b"};
    std::mt19937 rng(5);
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string url =
            fmt::format("https://www.example.org/{}/{}?q={}&id={}", kWords[rng() % 12],
                        kWords[rng() % 12], kWords[rng() % 12], rng());
        const std::string title = fmt::format("{} {} {} - page {}", kWords[rng() % 12],
                                              kWords[rng() % 12], kWords[rng() % 12], rng() % 1000);
        const std::int64_t unix = 1'100'000'000 + static_cast<std::int64_t>(rng() % 700'000'000);
        sqlite3_bind_text(insert, 1, url.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, title.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 3, rng() % 500);
        sqlite3_bind_int64(insert, 4, (unix + kWebkitToUnix) * 1'000'000 + rng() % 1'000'000);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void load_rows(const fs::path& path, ViewerApp& app) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT url, title, visit_count, last_visit_time FROM urls ORDER BY id",
                       -1, &q, nullptr);
    const SharedText browser("Chrome"), profile("Default");
    while (sqlite3_step(q) == SQLITE_ROW) {
        const std::int64_t micros = sqlite3_column_int64(q, 3);
        UtcDateTime when = utc_from_unix(micros / 1'000'000 - kWebkitToUnix);
        when.nanosecond = static_cast<std::uint32_t>(micros % 1'000'000) * 1000;
        app.history.push_back(
            HistoryRow{browser, profile, reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                       reinterpret_cast<const char*>(sqlite3_column_text(q, 1)), when,
                       static_cast<std::uint32_t>(sqlite3_column_int(q, 2))});
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
}

double best_ms(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t rows = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    const fs::path dir = fs::temp_directory_path() / fmt::format("bench-export-{}", ::getpid());
    fs::create_directories(dir / "Documents");
    const fs::path db = dir / "History";
    make_database(db, rows);

    ViewerApp app;
    load_rows(db, app);
    app.tab = Tab::History;
    app.search.clear();
    sort_state(app, Tab::History) = {SortKey{Tab::History, 0}, true};  // WHEN, newest first
    app.filtered_history.resize(app.history.size());
    for (std::size_t i = 0; i < app.history.size(); ++i) app.filtered_history[i] = i;
    sort_all_tables(app);
    ::setenv("USERPROFILE", dir.c_str(), 1);

    // The same seven columns, newest first, the times as UTC and local text.
    const std::string t = "(last_visit_time/1000000 - 11644473600)";
    const std::string sql = fmt::format(
        "SELECT strftime('%Y-%m-%dT%H:%M:%f+00:00', {0}, 'unixepoch') AS when_utc, "
        "datetime({0}, 'unixepoch', 'localtime') AS when_local, 'Chrome' AS browser, "
        "'Default' AS profile, title, url, visit_count AS visits FROM urls "
        "ORDER BY last_visit_time DESC",
        t);
    const std::string command = fmt::format("sqlite3 -csv -header '{}' \"{}\" > '{}'", db.string(),
                                            sql, (dir / "sqlite3.csv").string());
    const int runs = 3;
    int status = 0;
    const double base_ms = best_ms(runs, [&] { status = std::system(command.c_str()); });
    if (status != 0) {
        fmt::print(stderr, "sqlite3 failed: {}\n", command);
        return 1;
    }
    bool written = true;
    // The local column in the operating system's zone (the C library's
    // conversion per time), then in a picked display zone (the zone rules
    // read once per span between transitions).
    for (const char* zone : {"", "Europe/Berlin"}) {
        app.display_zone = open_display_zone(zone);
        const double ms = best_ms(runs, [&] { export_csv(app); });
        written = written && app.status.starts_with("Exported");
        fmt::print(
            "export_csv of {} history rows, local column in {}: {:8.2f} ms  sqlite3 -csv of the "
            "same columns: {:8.2f} ms  ratio {:5.2f}  (target <= 0.35)  [{}; {} / {} bytes]\n",
            rows, *zone ? zone : "the system zone", ms, base_ms, ms / base_ms,
            written ? "written" : app.status,
            fs::file_size(dir / "Documents" / "corvane-browser-history.csv"),
            fs::file_size(dir / "sqlite3.csv"));
    }
    fs::remove_all(dir);
    return written ? 0 : 1;
}
