/*
 * Builds the hostile evidence files in three ways: SQL that the normal Chromium and Firefox
 * fixture makers run after their own schema, byte patches to a finished file, or written JSON. For
 * three HostileTable kinds, the table the history query reads is dropped and replaced by a view.
 * view_body picks that view's rows and url_expression picks its url. The generated-column kind
 * instead builds a one-row table and then rewrites its stored schema text. The damage and sparse
 * helpers write into an existing file in place, and the shared-text helpers repeat one long text
 * across many rows while storing it once.
 */
#include "support/hostile_fixtures.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/fixtures.h"

namespace corvane::test {
namespace {

// The rows of each view, as a query over `n(i)`; the columns are named by
// the caller.
std::string view_body(HostileTable kind, std::string_view columns) {
    std::string select = "SELECT " + std::string(columns);
    switch (kind) {
        case HostileTable::EndlessRecursion:
            // The recursive step has no WHERE, so the view never runs out of rows.
            return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) " + select +
                   " FROM n";
        case HostileTable::CrossJoin:
            // Five copies of the thousand-row filler are joined. Each combination is numbered by
            // its five values as base-1000 digits plus 1: all 999s gives 999999999999999 + 1.
            // ORDER BY DESC needs every row before it can return the first.
            return "WITH n(i) AS (SELECT a.i * 1000000000000 + b.i * 1000000000 + c.i * 1000000 "
                   "+ d.i * 1000 + e.i + 1 FROM filler a, filler b, filler c, filler d, filler e "
                   "ORDER BY 1 DESC) " +
                   select + " FROM n";
        case HostileTable::HugeValue:
            // One row, i = 1. All the weight is in the url expression.
            return "WITH n(i) AS (SELECT 1) " + select + " FROM n";
        case HostileTable::ComputedValue:
            // ComputedValue is handled by both makers before they call this, so the empty result
            // below is never used as a view.
            break;  // a table, not a view: its makers build it themselves
    }
    return {};
}

// A thousand rows to join with themselves.
constexpr std::string_view kFiller =
    "CREATE TABLE filler(i INTEGER);"
    "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 999)"
    " INSERT INTO filler SELECT i FROM k;";

// A generated column is not stored, so its expression can be changed in the
// schema afterwards without making the file inconsistent: the row is written
// quickly, and every read would make a two-gigabyte value.
constexpr std::string_view kWidenGenerated =
    "PRAGMA writable_schema = ON;"
    "UPDATE sqlite_master SET sql = replace(sql, '%.*c'', 1,', '%.*c'', 2000000000,')"
    " WHERE type = 'table';"
    "PRAGMA writable_schema = OFF;";

std::string url_expression(HostileTable kind) {
    return kind == HostileTable::HugeValue ? "printf('%.*c', 2000000000, 'u')"
                                           : "'https://example.org/' || i";
}

}  // namespace

void make_hostile_chromium_history(const fs::path& path, HostileTable kind) {
    if (kind == HostileTable::ComputedValue) {
        // The INSERT gives no url because the generated column supplies it. The text "'%.*c', 1,"
        // here is exactly what kWidenGenerated's replace looks for, so the two must change
        // together.
        make_chromium_history(
            path,
            "DROP TABLE urls; CREATE TABLE urls(id INTEGER PRIMARY KEY, url TEXT AS "
            "(printf('%.*c', 1, 'u')), title TEXT, visit_count INTEGER, typed_count "
            "INTEGER, last_visit_time INTEGER, hidden INTEGER);"
            "INSERT INTO urls(id, title, visit_count, typed_count, last_visit_time, hidden) "
            "VALUES (1, 'page', 1, 0, 13311000000000000, 0);" +
                std::string(kWidenGenerated) + insert_download_sql(DownloadValues{}));
        return;
    }
    // filler is created for every view kind, though only CrossJoin reads it.
    std::string sql =
        std::string(kFiller) +
        "DROP TABLE urls; CREATE VIEW urls(id, url, title, visit_count, typed_count, "
        "last_visit_time, hidden) AS " +
        view_body(kind, "i, " + url_expression(kind) + ", 'page', 1, 0, 13311000000000000 + i, 0") +
        ";" + insert_download_sql(DownloadValues{});
    make_chromium_history(path, sql);
}

void make_hostile_firefox_places(const fs::path& path, HostileTable kind) {
    if (kind == HostileTable::ComputedValue) {
        make_firefox_places(
            path,
            "DROP TABLE moz_places; CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url TEXT "
            "AS (printf('%.*c', 1, 'u')), title TEXT, visit_count INTEGER, last_visit_date "
            "INTEGER);"
            "INSERT INTO moz_places(id, title, visit_count, last_visit_date) "
            "VALUES (1, 'page', 1, 1700000000000000);" +
                std::string(kWidenGenerated));
        return;
    }
    std::string sql =
        std::string(kFiller) +
        "DROP TABLE moz_places; CREATE VIEW moz_places(id, url, title, visit_count, "
        "last_visit_date) AS " +
        view_body(kind, "i, " + url_expression(kind) + ", 'page', 1, 1700000000000000 + i") + ";";
    make_firefox_places(path, sql);
}

void damage_page_holding(const fs::path& path, std::string_view marker) {
    const std::string bytes = read_file(path);
    // An SQLite file begins with a 100-byte header, so at least that much is needed to read the
    // page size.
    ASSERT_GE(bytes.size(), 100u);
    // SQLite stores the page size big-endian in header bytes 16 and 17: 0x10 0x00 gives 4096. The
    // value 1 stands for 65536, which does not fit in 16 bits.
    std::size_t page =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    if (page == 1) page = 65536;
    // Only the first occurrence of marker is found; a later copy is not damaged.
    const std::size_t at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos) << marker;
    const std::string junk(page, '\xff');
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(file.is_open()) << path;
    // Rounds the marker's offset down to its page start. With 4096-byte pages, a marker at 10000
    // gets bytes 8192 to 12287 overwritten.
    file.seekp(static_cast<std::streamoff>(at / page * page));
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    EXPECT_TRUE(file.good()) << path;
}

void make_sparse_file(const fs::path& path, std::uint64_t apparent_bytes,
                      const std::vector<std::uint64_t>& offsets, std::string_view data) {
    // Extending by truncation allocates nothing: the holes stay holes.
    write_file(path, "");
    std::error_code ec;
    // The empty file is extended with zeros that are never written. A failure is reported, and the
    // offsets are still written.
    fs::resize_file(path, apparent_bytes, ec);
    EXPECT_FALSE(ec) << path << ": " << ec.message();
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(file.is_open()) << path;
    for (std::uint64_t at : offsets) {
        // A write inside the apparent size leaves the size alone, while one reaching past it makes
        // the file longer.
        file.seekp(static_cast<std::streamoff>(at));
        file.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    EXPECT_TRUE(file.good()) << path;
}

namespace {

// `n` rows numbered 1 to `n`, for an INSERT ... SELECT over `n(i)`.
std::string numbered_rows(int n) {
    // For n = 3 the CTE holds 1, 2 and 3. The caller appends the SELECT that reads it.
    return fmt::format(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {}) ", n);
}

}  // namespace

void make_quadratic_firefox_places(const fs::path& path, int rows, std::uint64_t apparent_bytes) {
    // Every bookmark has fk 1, the single place inserted first, and parent i. Each id i goes into
    // a TEXT column, so SQLite stores it as text.
    make_firefox_places(
        path,
        "INSERT INTO moz_places(id, url, guid) VALUES (1, 'https://q/', 'p1');"
        "DROP TABLE moz_bookmarks;"
        "CREATE TABLE moz_bookmarks(id TEXT, type INTEGER, fk INTEGER, parent INTEGER, "
        "title TEXT, dateAdded INTEGER);"
        "INSERT INTO moz_bookmarks " +
            numbered_rows(rows) + "SELECT i, 1, 1, i, 'b', 1700000000000000 FROM n;");
    // The file as a copy without its log would see it.
    exec_sql(path, "PRAGMA journal_mode = DELETE;");
    std::error_code ec;
    // On error file_size returns its all-ones value, so the file is never grown then. Otherwise,
    // for example, a 40 KB file with apparent_bytes of one GiB is extended to one GiB.
    if (apparent_bytes > fs::file_size(path, ec)) {
        fs::resize_file(path, apparent_bytes, ec);
        EXPECT_FALSE(ec) << path << ": " << ec.message();
    }
}

void write_long_folder_bookmarks(const fs::path& path, int rows, std::size_t text_bytes) {
    std::string json = R"({"roots": {"bookmark_bar": {"children": [{"type": "folder", "name": ")" +
                       std::string(text_bytes, 'n') + R"(", "children": [)";
    for (int i = 0; i < rows; ++i) {
        // Doubled braces are fmt's escape for literal JSON braces. The comma goes before every
        // entry but the first, so the array stays valid JSON.
        json += fmt::format(
            R"({}{{"type": "folder", "name": "f{}", "children": [{{"type": "url", "name": "b", )"
            R"("url": "https://b/", "date_added": "13311000000000000"}}]}})",
            i ? "," : "", i);
    }
    // Closes, in order: the sub-folders array, the long folder, the bar's children, bookmark_bar,
    // roots and the document.
    json += "]}]}}}";
    write_file(path, json);
}

void make_shared_url_places(const fs::path& path, int rows, std::size_t text_bytes) {
    make_firefox_places(
        path, fmt::format("INSERT INTO moz_places(id, url, guid) VALUES (1, 'https://long/' || "
                          "printf('%.*c', {}, 'u'), 'p1');",
                          text_bytes) +
                  "INSERT INTO moz_bookmarks(id, type, fk, parent, title, dateAdded, guid) " +
                  numbered_rows(rows) +
                  "SELECT i, 1, 1, 0, 'b', 1700000000000000, printf('b%d', i) FROM n;");
}

void make_shared_chain_history(const fs::path& path, int rows, std::size_t text_bytes) {
    make_chromium_history(
        path,
        fmt::format("INSERT INTO downloads_url_chains(id, chain_index, url) VALUES (1, 0, "
                    "'https://chain/' || printf('%.*c', {}, 'c'));",
                    text_bytes) +
            "DROP TABLE downloads; CREATE TABLE downloads(id, target_path, start_time, "
            "total_bytes, state, mime_type);"
            "INSERT INTO downloads(id, target_path, start_time, total_bytes, state, mime_type) " +
            numbered_rows(rows) +
            "SELECT 1, 'C:\\d\\x.zip', 13311000000000000 + i, 1, 1, 'a/b' FROM n;",
        Layout::Untyped);
}

}  // namespace corvane::test
