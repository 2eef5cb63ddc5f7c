/*
 * Fills a Chromium History database and a Firefox places.sqlite with generated rows for the
 * extraction benchmark. Both generators start a fresh Random from the same fixed state, so a given
 * row count yields the same files on every run. They draw URLs and titles from fixed word lists
 * through make_url and make_title. Database wraps one connection and exits the process with status
 * 2 on any SQLite error, and each generator loads the fixture schema and then binds, steps and
 * resets prepared statements inside one transaction. The number and order of random draws decide
 * every value, so adding or moving a draw changes all later rows.
 */
#include "bench_profiles.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/fixtures.h"

namespace corvane::bench {
namespace {

// xorshift64*: the same profile on every run.
struct Random {
    // Each Random starts from this state, so the Chromium and Firefox generators replay the same
    // sequence from their first draw.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }
    // Maps a draw onto 0 to n-1; below(5) yields one of 0, 1, 2, 3, 4.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
};

// Some words and titles below are not ASCII (German, Russian, Japanese), so the readers get
// multi-byte UTF-8 text.
constexpr std::array<std::string_view, 12> kHosts = {
    "www.example.com",   "news.example.org",    "de.wikipedia.org", "shop.example.net",
    "mail.example.com",  "docs.example.io",     "ru.wikipedia.org", "video.example.tv",
    "forum.example.net", "cdn.example-cdn.com", "ja.wikipedia.org", "maps.example.com"};
constexpr std::array<std::string_view, 16> kWords = {
    "article", "search", "products", "2023",  "news",    "user",  "settings", "view",
    "Köln",    "Москва", "東京",     "index", "release", "notes", "download", "wiki"};
constexpr std::array<std::string_view, 12> kTitleWords = {
    "Home",       "News",       "Search results", "Wikipedia",
    "Product",    "Video",      "Köln – Stadt",   "Москва — столица",
    "東京の天気", "Café crème", "Settings",       "Inbox (3)"};

std::string make_url(Random& r, std::size_t i) {
    std::string url = fmt::format("https://{}", kHosts[r.below(kHosts.size())]);
    std::size_t segments = 1 + r.below(5);
    for (std::size_t s = 0; s < segments; ++s)
        url += fmt::format("/{}", kWords[r.below(kWords.size())]);
    url += fmt::format("/{}", i);
    if (r.below(3) == 0)
        url += fmt::format("?q={:x}&utm_source=feed&ref={}", r.next(), r.below(1000));
    return url;
}

std::string make_title(Random& r) {
    std::string title(kTitleWords[r.below(kTitleWords.size())]);
    // The title has between one and six phrases: the first phrase plus up to five more.
    std::size_t words = r.below(6);
    for (std::size_t w = 0; w < words; ++w)
        title += fmt::format(" {}", kTitleWords[r.below(kTitleWords.size())]);
    return title;
}

// Holds one open connection and closes it when it goes out of scope. fail prints the connection's
// last error message and exits with status 2, so callers never check a return value.
struct Database {
    sqlite3* db = nullptr;
    explicit Database(const std::filesystem::path& path) {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) fail("open");
    }
    ~Database() { sqlite3_close(db); }
    [[noreturn]] void fail(const char* what) {
        std::fprintf(stderr, "bench: %s: %s\n", what, sqlite3_errmsg(db));
        std::exit(2);
    }
    void exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) fail(sql);
        return st;
    }
    // Each insert must finish with SQLITE_DONE. The reset lets the same statement be stepped
    // again, and the bindings it keeps are overwritten by the next row's binds.
    void run(sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) fail("insert");
        sqlite3_reset(st);
    }
};

void bind_text(sqlite3_stmt* st, int i, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes. Callers pass temporaries such as make_url's
    // result, which are gone once the call returns.
    sqlite3_bind_text(st, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

void generate_chromium_profile(const std::filesystem::path& folder, std::size_t urls,
                               std::size_t downloads) {
    std::filesystem::create_directories(folder);
    Database d(folder / "History");
    // Turning off synchronous writes and using the single BEGIN/COMMIT keeps a million-row insert
    // from syncing the file per row.
    d.exec("PRAGMA synchronous = OFF;");
    d.exec(test::CHROMIUM_HISTORY_SCHEMA);
    d.exec("BEGIN;");
    Random r;
    sqlite3_stmt* url = d.prepare(
        "INSERT INTO urls(id, url, title, visit_count, typed_count, last_visit_time, hidden) "
        "VALUES (?, ?, ?, ?, 0, ?, 0)");
    // Row ids run from 1 to urls. visit_count is 1 to 50, and last_visit_time is a fixed base plus
    // a random offset.
    for (std::size_t i = 1; i <= urls; ++i) {
        sqlite3_bind_int64(url, 1, static_cast<sqlite3_int64>(i));
        bind_text(url, 2, make_url(r, i));
        bind_text(url, 3, make_title(r));
        sqlite3_bind_int64(url, 4, static_cast<sqlite3_int64>(1 + r.below(50)));
        sqlite3_bind_int64(
            url, 5,
            13'300'000'000'000'000 + static_cast<sqlite3_int64>(r.below(30'000'000'000'000)));
        d.run(url);
    }
    sqlite3_finalize(url);
    sqlite3_stmt* download = d.prepare(
        "INSERT INTO downloads(id, guid, current_path, target_path, start_time, received_bytes, "
        "total_bytes, state, danger_type, interrupt_reason, hash, end_time, opened, "
        "last_access_time, transient, referrer, site_url, embedder_download_data, tab_url, "
        "tab_referrer_url, http_method, by_ext_id, by_ext_name, by_web_app_id, etag, "
        "last_modified, mime_type, original_mime_type) VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?5, ?6, 0, "
        "0, X'', ?4, 0, 0, 0, '', '', '', '', '', 'GET', '', '', '', '', '', ?7, ?7)");
    sqlite3_stmt* chain =
        d.prepare("INSERT INTO downloads_url_chains(id, chain_index, url) VALUES (?, ?, ?)");
    for (std::size_t i = 1; i <= downloads; ++i) {
        const auto id = static_cast<sqlite3_int64>(i);
        sqlite3_bind_int64(download, 1, id);
        // The GUID is 16 hex digits of a random draw, a dash, and the download id as 8 hex digits.
        // Download 1 ends in "-00000001".
        bind_text(download, 2, fmt::format("{:016x}-{:08x}", r.next(), i));
        bind_text(download, 3,
                  fmt::format("C:\\Users\\investigated\\Downloads\\{}-{}.{}",
                              kWords[r.below(kWords.size())], i, i % 2 ? "zip" : "pdf"));
        sqlite3_bind_int64(
            download, 4,
            13'300'000'000'000'000 + static_cast<sqlite3_int64>(r.below(30'000'000'000'000)));
        sqlite3_bind_int64(download, 5, static_cast<sqlite3_int64>(r.below(1u << 30)));
        sqlite3_bind_int64(download, 6, static_cast<sqlite3_int64>(r.below(5)));
        bind_text(download, 7, i % 2 ? "application/zip" : "application/pdf");
        d.run(download);
        // Each download gets one to three chain rows with chain_index 0 to n-1. Their URLs come
        // from make_url with the download id, so they can differ only in the random parts.
        for (std::size_t c = 0, n = 1 + r.below(3); c < n; ++c) {
            sqlite3_bind_int64(chain, 1, id);
            sqlite3_bind_int64(chain, 2, static_cast<sqlite3_int64>(c));
            bind_text(chain, 3, make_url(r, i));
            d.run(chain);
        }
    }
    sqlite3_finalize(download);
    sqlite3_finalize(chain);
    d.exec("COMMIT;");
}

void generate_firefox_profile(const std::filesystem::path& folder, std::size_t places,
                              std::size_t bookmarks) {
    std::filesystem::create_directories(folder);
    Database d(folder / "places.sqlite");
    d.exec(test::FIREFOX_PLACES_SCHEMA);
    d.exec("PRAGMA synchronous = OFF;");
    d.exec("BEGIN;");
    Random r;
    sqlite3_stmt* place = d.prepare(
        "INSERT INTO moz_places(id, url, title, rev_host, visit_count, last_visit_date, guid, "
        "url_hash, frecency) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 1; i <= places; ++i) {
        std::string url = make_url(r, i);
        // The reversed host for rev_host is chosen by row number, not from the URL just made. Row
        // 1 gives "news.example.org" and so the value "gro.elpmaxe.swen.".
        std::string host(kHosts[i % kHosts.size()]);
        sqlite3_bind_int64(place, 1, static_cast<sqlite3_int64>(i));
        bind_text(place, 2, url);
        bind_text(place, 3, make_title(r));
        bind_text(place, 4, std::string(host.rbegin(), host.rend()) + ".");
        sqlite3_bind_int64(place, 5, static_cast<sqlite3_int64>(1 + r.below(50)));
        sqlite3_bind_int64(
            place, 6,
            1'600'000'000'000'000 + static_cast<sqlite3_int64>(r.below(100'000'000'000'000)));
        bind_text(place, 7, fmt::format("{:012x}", i));
        sqlite3_bind_int64(place, 8, static_cast<sqlite3_int64>(r.next() >> 16));
        sqlite3_bind_int64(place, 9, static_cast<sqlite3_int64>(r.below(10000)));
        d.run(place);
    }
    sqlite3_finalize(place);
    // The four fixed folders: a root (id 1, parent 0) and menu, toolbar and unfiled under it (ids
    // 2 to 4).
    d.exec(
        "INSERT INTO moz_bookmarks(id, type, parent, position, title, dateAdded, guid) VALUES "
        "(1, 2, 0, 0, '', 1600000000000000, 'root________'), "
        "(2, 2, 1, 0, 'menu', 1600000000000000, 'menu________'), "
        "(3, 2, 1, 1, 'toolbar', 1600000000000000, 'toolbar_____'), "
        "(4, 2, 1, 2, 'unfiled', 1600000000000000, 'unfiled_____')");
    constexpr std::size_t kFolders = 40;
    sqlite3_stmt* item = d.prepare(
        "INSERT INTO moz_bookmarks(id, type, fk, parent, position, title, dateAdded, "
        "lastModified, guid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The first 40 passes make folders with ids 10 to 49. Each folder's parent is 2 + i % 3, so i
    // = 0, 1, 2 go under ids 2, 3, 4. The remaining `bookmarks` passes make type-1 items from id
    // 50 on, each under a random folder between 10 and 49.
    for (std::size_t i = 0; i < kFolders + bookmarks; ++i) {
        const bool is_folder = i < kFolders;
        const auto id = static_cast<sqlite3_int64>(10 + i);
        sqlite3_bind_int64(item, 1, id);
        sqlite3_bind_int64(item, 2, is_folder ? 2 : 1);
        // Folders need an explicit NULL here. The reset in run keeps the previous row's place id
        // bound otherwise.
        if (is_folder)
            sqlite3_bind_null(item, 3);
        else
            sqlite3_bind_int64(item, 3, static_cast<sqlite3_int64>(1 + r.below(places)));
        sqlite3_bind_int64(item, 4,
                           is_folder ? static_cast<sqlite3_int64>(2 + i % 3)
                                     : static_cast<sqlite3_int64>(10 + r.below(kFolders)));
        // position is the loop counter, so it keeps rising across all parents rather than
        // restarting in each folder.
        sqlite3_bind_int64(item, 5, static_cast<sqlite3_int64>(i));
        bind_text(item, 6, make_title(r));
        const auto added =
            1'600'000'000'000'000 + static_cast<sqlite3_int64>(r.below(100'000'000'000'000));
        sqlite3_bind_int64(item, 7, added);
        sqlite3_bind_int64(item, 8, added);
        // The bookmark GUID is "b" plus 11 hex digits of the loop counter, 12 characters in all. i
        // = 255 gives "b000000000ff".
        bind_text(item, 9, fmt::format("b{:011x}", i));
        d.run(item);
    }
    sqlite3_finalize(item);
    d.exec("COMMIT;");
}

}  // namespace corvane::bench
