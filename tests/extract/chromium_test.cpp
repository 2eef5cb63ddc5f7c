// The Chromium-family reader: History (urls, downloads), Bookmarks,
// Preferences and Secure Preferences, and the warnings of failing steps.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "extract/chromium_reader.h"
#include "extract/profile_reader.h"
#include "platform/files.h"
#include "support/profile_test.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::DownloadValues;
using test::insert_download_sql;
using test::Layout;
using test::make_chromium_history;
using test::random_bytes;
using test::write_file;

// The query keeps only rows whose last_visit_time compares greater than 0, so a zero time and a
// NULL time never reach the reader. WarningsOfFailingDatabaseSteps expects this exact text inside
// SQLite's error for a missing column.
const std::string kHistorySql =
    "SELECT url, title, visit_count, last_visit_time FROM urls WHERE last_visit_time > 0";
// For each download, the subquery picks the chain URL with the highest chain_index, so a download
// with no chain rows yields NULL there. IFNULL turns a NULL size, state or MIME type into 0, 0 and
// ''.
const std::string kDownloadsSql =
    "SELECT d.target_path, d.start_time, IFNULL(d.total_bytes,0), IFNULL(d.state,0), "
    "IFNULL(d.mime_type,''), (SELECT c.url FROM downloads_url_chains c WHERE c.id = d.id ORDER BY "
    "c.chain_index DESC LIMIT 1) FROM downloads d";

// This is the text describe gives for a stored time of 13311000000000000. Row 8 of HistoryRows
// maps a time of 1 to 1601-01-01 00:00:00.000001, so times count microseconds from 1601.
const std::string kT = "2022-10-23 12:00:00.000000000";

// Each test writes files into profile_dir_ and reads them back through extract_profile as a
// Chromium profile.
class ChromiumTest : public ProfileTest {
  protected:
    fs::path history() const { return profile_dir_ / "History"; }
    // Every read goes through check_owner with the same Chromium profile that was extracted, so
    // each test also runs that check on what came back.
    ProfileArtifacts read() const {
        ProfileArtifacts a = extract_profile(profile(BrowserFamily::Chromium));
        check_owner(a, profile(BrowserFamily::Chromium));
        return a;
    }
};

// test::write_chromium_profile writes every file the reader looks at, so the empty warnings at the
// end show that each step succeeded.
TEST_F(ChromiumTest, WholeProfile) {
    test::write_chromium_profile(profile_dir_);
    ProfileArtifacts a = read();
    EXPECT_EQ(describe_all(a.history),
              (std::vector<std::string>{
                  "https://example.org/ | Example Domain | 3 | " + kT,
                  "https://de.wikipedia.org/wiki/K%C3%B6ln | Köln – Wikipedia | 1 | 2022-10-23 "
                  "12:01:40.000000000",
                  "https://news.example.com/a?id=7 |  | 12 | 2022-10-23 12:03:20.000000000",
              }));
    // Downloads come newest first: 12:05 before 12:00. The name is the last path component,
    // whether the path uses '/' as in /home/u/Downloads/report.pdf or '\' as in
    // C:\Users\a\Downloads\x.zip.
    EXPECT_EQ(
        describe_all(a.downloads),
        (std::vector<std::string>{
            "report.pdf | /home/u/Downloads/report.pdf | https://example.com/report.pdf | "
            "Cancelled | application/pdf | 52000 | 2022-10-23 12:05:00.000000000",
            R"(x.zip | C:\Users\a\Downloads\x.zip | https://cdn.example.org/x.zip | Complete | application/zip | 1024 | )" +
                kT,
        }));
    // A bookmark's folder column starts with the root's label and joins subfolder names with "  >
    // ".
    EXPECT_EQ(describe_all(a.bookmarks),
              (std::vector<std::string>{
                  "Bookmarks Bar | Example | https://example.org/ | " + kT,
                  "Bookmarks Bar  >  Work | Docs | https://docs.example.org/ | 2022-10-23 "
                  "12:01:40.000000000",
                  "Other Bookmarks | Other one | https://other.example/ | 2022-10-23 "
                  "12:03:20.000000000",
              }));
    // The extension ids are 32 letters long, and the fields are separated by " | ".
    EXPECT_EQ(describe_all(a.extensions),
              (std::vector<std::string>{
                  "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa | Reader | 1.0 | Reads. | " + kT + " | on",
                  "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb | Blocker | 2.0 |  | 2022-10-23 "
                  "12:01:40.000000000 | on",
              }));
    EXPECT_TRUE(a.warnings.empty()) << ::testing::PrintToString(a.warnings);
}

// The values trace through the reader as follows. Row 3 has a NULL URL and row 6 a zero time, so
// neither appears. Row 4's count 4294967297, which is 2^32 + 1, reads as 1, and row 12's -1 reads
// as 4294967295, so the count is kept in 32 unsigned bits. The real 2.5 reads as 0. Rows 7 and 11
// have a real time and a time of 9e18, and both are dropped. Row 9's URL bytes, which the test
// calls bad, drop the row, while row 10's title bytes leave only the title empty.
TEST_F(ChromiumTest, HistoryRows) {
    make_chromium_history(
        history(),
        "INSERT INTO urls(id, url, title, visit_count, last_visit_time) VALUES "
        "(1, 'https://a/', 'A', 2, 13311000000000000),"
        "(2, 'https://null-title/', NULL, 1, 13311000000000000),"
        "(3, NULL, 'no url', 1, 13311000000000000),"
        "(4, 'https://wraps/', 'W', 4294967297, 13311000000000000),"
        "(5, 'https://real-count/', 'R', 2.5, 13311000000000000),"
        "(6, 'https://never/', 'N', 0, 0),"
        "(7, 'https://real-time/', 'RT', 1, 12345.5),"
        "(8, 'https://first-microsecond/', 'F', 1, 1),"
        "(9, CAST(X'C328' AS TEXT), 'bad url bytes', 1, 13311000000000000),"
        "(10, 'https://bad-title/', CAST(X'F0908D' AS TEXT), 1, 13311000000000000),"
        "(11, 'https://far-future/', 'F', 1, 9000000000000000000),"
        "(12, 'https://negative-count/', 'neg', -1, 13311000000000000);");
    // These seven strings are the only rows expected out of the twelve inserted. The order of the
    // strings follows the order of the ids.
    EXPECT_EQ(describe_all(read().history),
              (std::vector<std::string>{
                  "https://a/ | A | 2 | " + kT,
                  "https://null-title/ |  | 1 | " + kT,
                  "https://wraps/ | W | 1 | " + kT,
                  "https://real-count/ | R | 0 | " + kT,
                  "https://first-microsecond/ | F | 1 | 1601-01-01 00:00:00.000001000",
                  "https://bad-title/ |  | 1 | " + kT,
                  "https://negative-count/ | neg | 4294967295 | " + kT,
              }));
}

// Each row puts one column's value in a different SQLite storage class, and the expected output
// shows how the reader takes each one.
TEST_F(ChromiumTest, HistoryValuesOfEveryStorageClass) {
    // Under Layout::Untyped, text '3' and real 13311000000000000.0 are expected to reach the
    // reader as text and real rather than as integers, as the outcomes below show.
    make_chromium_history(history(),
                          "INSERT INTO urls(id, url, title, visit_count, last_visit_time) VALUES "
                          "(1, 42, 'integer url', 1, 13311000000000000),"
                          "(2, X'41', 'blob url', 1, 13311000000000000),"
                          "(3, 'https://integer-title/', 42, 1, 13311000000000000),"
                          "(4, 'https://blob-title/', X'41', 1, 13311000000000000),"
                          "(5, 'https://null-count/', 'N', NULL, 13311000000000000),"
                          "(6, 'https://text-count/', 'T', '3', 13311000000000000),"
                          "(7, 'https://blob-count/', 'B', X'03', 13311000000000000),"
                          "(8, 'https://null-time/', 'NT', 1, NULL),"
                          "(9, 'https://text-time/', 'TT', 1, '13311000000000000'),"
                          "(10, 'https://blob-time/', 'BT', 1, X'01'),"
                          "(11, 'https://whole-real-time/', 'RT', 1, 13311000000000000.0);",
                          Layout::Untyped);
    // An integer or blob URL drops the row. An integer or blob title reads as empty. A NULL, text
    // or blob count reads as 0. A NULL time fails the query's WHERE. A time stored as text, blob
    // or real, even a whole real, drops the row, so only an integer time is kept.
    EXPECT_EQ(describe_all(read().history), (std::vector<std::string>{
                                                "https://integer-title/ |  | 1 | " + kT,
                                                "https://blob-title/ |  | 1 | " + kT,
                                                "https://null-count/ | N | 0 | " + kT,
                                                "https://text-count/ | T | 0 | " + kT,
                                                "https://blob-count/ | B | 0 | " + kT,
                                            }));
}

// The three arguments are pasted into the statement as SQL literals or expressions, so a string
// URL must come with its own quotes and callers can pass NULL, numbers, blobs or CASTs.
std::string chain_sql(const char* id, const char* index, const char* url) {
    return std::string("INSERT INTO downloads_url_chains(id, chain_index, url) VALUES (") + id +
           ", " + index + ", " + url + ");";
}

// Every download takes the defaults of test::DownloadValues except for the fields given, which
// appear in the expected rows as x.zip, application/zip, 1024 bytes and Complete.
TEST_F(ChromiumTest, DownloadRows) {
    std::string sql;
    // A url of nullptr adds no chain row at all. Any other value becomes chain index 0 of that
    // download.
    auto add = [&](DownloadValues v, const char* url = "'https://u/'") {
        sql += insert_download_sql(v);
        if (url) sql += chain_sql(v.id.c_str(), "0", url);
    };
    // Start times count down so the newest-first order is the order added.
    add({.id = "1", .start_time = "13311000009000000"});
    // States 5 and -1 have no label and come out as "State 5" and "State -1".
    add({.id = "2", .start_time = "13311000008000000", .state = "5"});
    add({.id = "3", .start_time = "13311000007000000", .state = "-1"});
    add({.id = "4", .start_time = "13311000006000000", .state = "3"});
    add({.id = "5", .start_time = "13311000005000000", .state = "4"});
    add({.id = "6", .start_time = "13311000004000000", .state = "0"});
    // An empty target path gives an empty name as well as an empty path.
    add({.id = "7", .target_path = "''", .start_time = "13311000003000000"});
    // Without a chain row, the subquery yields NULL and the download is kept with an empty URL.
    add({.id = "8", .start_time = "13311000002000000"}, nullptr);
    // A size of -1 comes out as 18446744073709551615, which is 2^64 - 1, so the size is kept as
    // unsigned 64 bits.
    add({.id = "9", .start_time = "13311000001000000", .total_bytes = "-1"});
    // The last component here is "..", and the name column then shows the whole path.
    add({.id = "10", .target_path = R"('C:\Downloads\..')", .start_time = "13311000000500000"});
    // A start time of 0 gives no row.
    add({.id = "11", .start_time = "0"});
    // Undecodable MIME bytes leave only the MIME type empty. The bytes in target path (id 13) and
    // URL (id 14) drop their downloads entirely, so both ids are absent below.
    add({.id = "12", .start_time = "13311000000400000", .mime_type = "CAST(X'FF' AS TEXT)"});
    add({.id = "13", .target_path = "CAST(X'43C0' AS TEXT)", .start_time = "13311000000300000"});
    add({.id = "14", .start_time = "13311000000200000"}, "CAST(X'FE' AS TEXT)");
    // A real size and a real state both read as 0, which gives 0 bytes and "In progress".
    add({.id = "15", .start_time = "13311000000100000", .total_bytes = "7.5", .state = "2.5"});
    // The last entry of the chain by chain_index, whatever order it was written in.
    sql += chain_sql("1", "2", "'https://final/'") + chain_sql("1", "1", "'https://middle/'");
    make_chromium_history(history(), sql);

    const std::string z = R"(x.zip | C:\Users\a\Downloads\x.zip | )";
    // Twelve of the fifteen downloads remain, namely all but ids 11, 13 and 14, and they are
    // listed by start time from newest to oldest.
    EXPECT_EQ(
        describe_all(read().downloads),
        (std::vector<std::string>{
            z + "https://final/ | Complete | application/zip | 1024 | 2022-10-23 "
                "12:00:09.000000000",
            z + "https://u/ | State 5 | application/zip | 1024 | 2022-10-23 12:00:08.000000000",
            z + "https://u/ | State -1 | application/zip | 1024 | 2022-10-23 12:00:07.000000000",
            z + "https://u/ | Interrupted | application/zip | 1024 | 2022-10-23 12:00:06.000000000",
            z + "https://u/ | Interrupted | application/zip | 1024 | 2022-10-23 12:00:05.000000000",
            z + "https://u/ | In progress | application/zip | 1024 | 2022-10-23 12:00:04.000000000",
            " |  | https://u/ | Complete | application/zip | 1024 | 2022-10-23 12:00:03.000000000",
            z + " | Complete | application/zip | 1024 | 2022-10-23 12:00:02.000000000",
            z + "https://u/ | Complete | application/zip | 18446744073709551615 | 2022-10-23 "
                "12:00:01.000000000",
            R"(C:\Downloads\.. | C:\Downloads\.. | https://u/ | Complete | application/zip | 1024 | 2022-10-23 12:00:00.500000000)",
            z + "https://u/ | Complete |  | 1024 | 2022-10-23 12:00:00.400000000",
            z + "https://u/ | In progress | application/zip | 0 | 2022-10-23 12:00:00.100000000",
        }));
}

// Values of the wrong storage class go in column by column, with an untyped layout as in
// HistoryValuesOfEveryStorageClass.
TEST_F(ChromiumTest, DownloadValuesOfEveryStorageClass) {
    std::string sql;
    // The NULLs are turned into 0, 0 and '' by the query's IFNULL, so this download reads as In
    // progress with no MIME type and 0 bytes. It has no chain row, so its URL is empty.
    sql += insert_download_sql(
        {.id = "1", .total_bytes = "NULL", .state = "NULL", .mime_type = "NULL"});
    // A NULL or integer target path, and a NULL or text start time, drop the download, so ids 2 to
    // 5 give no row.
    sql += insert_download_sql({.id = "2", .target_path = "NULL"});
    sql += insert_download_sql({.id = "3", .target_path = "7"});
    sql += insert_download_sql({.id = "4", .start_time = "NULL"});
    sql += insert_download_sql({.id = "5", .start_time = "'13311000000000000'"});
    // A blob size reads as 0, text '1' reads as state 0 (In progress), and an integer MIME type
    // reads as empty, which makes this row the same as id 1's.
    sql +=
        insert_download_sql({.id = "6", .total_bytes = "X'10'", .state = "'1'", .mime_type = "5"});
    // An integer or blob chain URL drops the download, while the NULL of id 9 leaves the download
    // in place with an empty URL.
    sql += insert_download_sql({.id = "7"}) + chain_sql("7", "0", "42");
    sql += insert_download_sql({.id = "8"}) + chain_sql("8", "0", "X'41'");
    sql += insert_download_sql({.id = "9"}) + chain_sql("9", "0", "NULL");
    make_chromium_history(history(), sql, Layout::Untyped);
    const std::string z = R"(x.zip | C:\Users\a\Downloads\x.zip | )";
    // Three rows survive: ids 1 and 6, which read alike, and id 9. All three share the start time
    // kT.
    EXPECT_EQ(describe_all(read().downloads),
              (std::vector<std::string>{
                  z + " | In progress |  | 0 | " + kT,
                  z + " | In progress |  | 0 | " + kT,
                  z + " | Complete | application/zip | 1024 | " + kT,
              }))
        << "a NULL chain URL reads as none, an empty URL";
}

// States 0 to 4 have labels, with 3 and 4 both shown as Interrupted. Any other value prints its
// number, and INT64_MIN is written out in full.
TEST_F(ChromiumTest, DownloadStateLabels) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "In progress"}, {1, "Complete"},
        {2, "Cancelled"},   {3, "Interrupted"},
        {4, "Interrupted"}, {5, "State 5"},
        {-1, "State -1"},   {INT64_MIN, "State -9223372036854775808"}};
    for (const auto& [state, label] : cases) EXPECT_EQ(download_state_label(state), label);
}

// One Bookmarks file per case, giving the rows and the warnings expected when it is read.
struct BookmarkFileCase {
    const char* what;
    std::string json;
    std::vector<std::string> rows;  // "-" where the row has no added time
    std::vector<std::string> warnings;
};

// Names, URLs and dates are pasted into the JSON unescaped. A name or URL must therefore hold no
// quote or backslash, and a date is raw JSON: a quoted string or a bare number.
std::string roots(const std::string& members) { return R"({"roots": {)" + members + "}}"; }
std::string url_child(const std::string& name, const std::string& url, const std::string& date) {
    return R"({"type": "url", "name": ")" + name + R"(", "url": ")" + url + R"(", "date_added": )" +
           date + "}";
}
std::string folder(const std::string& name, const std::string& children) {
    return R"({"type": "folder", "name": ")" + name + R"(", "children": [)" + children + "]}";
}

// The date t is the quoted string form, which is the form that reads as kT.
TEST_F(ChromiumTest, BookmarkFiles) {
    const std::string t = "\"13311000000000000\"";
    const BookmarkFileCase cases[] = {
        {"6.0 roots in table order, whatever the file order",
         roots(R"("synced": )" + folder("m", url_child("M", "https://m/", t)) + R"(, "other": )" +
               folder("o", url_child("O", "https://o/", t)) + R"(, "bookmark_bar": )" +
               folder("b", url_child("B", "https://b/", t)) + R"(, "workspace": )" +
               folder("w", url_child("W", "https://w/", t))),
         {"Bookmarks Bar | B | https://b/ | " + kT, "Other Bookmarks | O | https://o/ | " + kT,
          "Mobile Bookmarks | M | https://m/ | " + kT},
         {}},
        {"6.1 folders nest depth-first; a nameless folder keeps the separator",
         roots(
             R"("bookmark_bar": )" +
             folder("bar", url_child("1", "https://1/", t) + "," +
                               folder("Work", url_child("2", "https://2/", t) + "," +
                                                  folder("Deep", url_child("3", "https://3/", t))) +
                               "," + folder("", url_child("4", "https://4/", t)) + "," +
                               url_child("5", "https://5/", t))),
         {"Bookmarks Bar | 1 | https://1/ | " + kT,
          "Bookmarks Bar  >  Work | 2 | https://2/ | " + kT,
          "Bookmarks Bar  >  Work  >  Deep | 3 | https://3/ | " + kT,
          "Bookmarks Bar  >   | 4 | https://4/ | " + kT, "Bookmarks Bar | 5 | https://5/ | " + kT},
         {}},
        {"6.2 dates: signed, or the clock when unreadable",
         roots(R"("other": )" +
               folder("o", url_child("plus", "https://p/", "\"+13311000000000000\"") + "," +
                               url_child("zero", "https://z/", "\"0\"") + "," +
                               url_child("empty", "https://e/", "\"\"") + "," +
                               url_child("word", "https://w/", "\"soon\"") + "," +
                               url_child("number", "https://n/", "13311000000000000") + "," +
                               url_child("negative", "https://neg/", "\"-5\"") + "," +
                               url_child("far", "https://f/", "\"9000000000000000000\"") + "," +
                               R"({"type": "url", "name": "missing", "url": "https://m/"})")),
         {"Other Bookmarks | plus | https://p/ | " + kT, "Other Bookmarks | zero | https://z/ | -",
          "Other Bookmarks | empty | https://e/ | -", "Other Bookmarks | word | https://w/ | -",
          "Other Bookmarks | number | https://n/ | -",
          "Other Bookmarks | negative | https://neg/ | -", "Other Bookmarks | far | https://f/ | -",
          "Other Bookmarks | missing | https://m/ | -"},
         {}},
        {"6.3 wrong member types",
         roots(
             R"("bookmark_bar": {"children": [{"type": "url", "name": 5, "url": ["x"], "date_added": )" +
             t + R"(}, {"type": "separator", "name": "s", "children": [)" +
             url_child("hidden", "https://h/", t) + R"(]}, {"name": "typeless"}, {"type": 1},)" +
             R"("not an object", {"type": "folder", "name": "f", "children": {"a": 1}}]},)" +
             R"("other": {"children": "none"}, "synced": [1, 2])"),
         {"Bookmarks Bar |  |  | " + kT},
         {}},
        {"6.4 roots missing", R"({"version": 1})", {}, {"bookmarks: no roots in Bookmarks JSON"}},
        {"6.5 roots not an object",
         R"({"roots": []})",
         {},
         {"bookmarks: no roots in Bookmarks JSON"}},
        {"6.6 root not an object", "[]", {}, {"bookmarks: no roots in Bookmarks JSON"}},
        {"6.7 text after the value",
         roots("") + "x",
         {},
         {"bookmarks: parse Bookmarks JSON: [json.exception.parse_error.101] parse error at line "
          "1, "
          "column 14: syntax error while parsing value - invalid literal; last read: "
          "'\"roots\": {}}x'; expected end of input"}},
        {"6.8 200 levels",
         std::string(200, '[') + std::string(200, ']'),
         {},
         {"bookmarks: parse Bookmarks JSON: nesting of arrays and objects deeper than 127 levels"}},
        {"6.9 not UTF-8",
         roots(R"("other": )" + folder("o", url_child("caf\xE9", "https://c/", t))),
         {},
         {"bookmarks: read {file}: stream did not contain valid UTF-8"}},
    };
    // Each case rewrites the same Bookmarks file in the shared profile folder and reads the whole
    // profile again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(profile_dir_ / "Bookmarks", c.json);
        ProfileArtifacts a = read();
        ASSERT_EQ(a.bookmarks.size(), c.rows.size())
            << ::testing::PrintToString(describe_all(a.bookmarks));
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(describe(a.bookmarks[i]), c.rows[i]);
        // No History file is written here, so every case begins with the copy warning for the
        // missing History, ahead of the bookmark warnings.
        std::vector<std::string> warnings = {"copy History: copy " + path_bytes(history()) + ": " +
                                             test::missing_file_text()};
        for (std::string w : c.warnings) {
            // The path of Bookmarks is known only at run time. It replaces the six characters of
            // "{file}".
            if (auto at = w.find("{file}"); at != std::string::npos)
                w.replace(at, 6, path_bytes(profile_dir_ / "Bookmarks"));
            warnings.push_back(w);
        }
        EXPECT_EQ(a.warnings, warnings);
    }
}

TEST_F(ChromiumTest, BookmarkWalkHasNoLimitOfItsOwn) {
    // 62 folders in a node: with the node's object and array and the
    // bookmark's object, 127 levels, the most the JSON reader accepts.
    std::string json = url_child("deepest", "https://d/", "\"13311000000000000\"");
    // Each wrap adds a folder object and its children array, so 62 wraps give 124 levels. The
    // outer object, its array and the bookmark's object make 127.
    for (int i = 0; i < 62; ++i) json = folder("f", json);
    auto value = parse_json(R"({"children": [)" + json + "]}");
    ASSERT_TRUE(value) << value.error();
    std::vector<BookmarkRow> rows;
    // The budget is derived from the size of the bookmark JSON alone, and the walk is expected to
    // finish within it.
    std::uint64_t left = folder_text_budget(json.size());
    EXPECT_TRUE(walk_bookmark_folder(*value, "Root", "B", "P", rows, left));
    ASSERT_EQ(rows.size(), 1u);
    // "Root" is 4 characters, and each of the 62 folders adds "  >  f", which is 6 characters,
    // giving 4 + 372 = 376.
    EXPECT_EQ(rows[0].folder.size(), 4 + 62 * 6);
    EXPECT_TRUE(rows[0].folder.view().ends_with("f  >  f"));
    EXPECT_EQ(rows[0].browser, "B");
    EXPECT_EQ(rows[0].profile, "P");
}

// The inner folder's 50 bookmarks come first, as rows 0 to 49, and the root's own 50 come after,
// as rows 50 to 99.
TEST_F(ChromiumTest, BookmarksOfOneFolderShareItsText) {
    // A long folder name deep down, with many bookmarks in each folder: each
    // folder's path text is held once, not once per bookmark.
    const std::string long_name(10000, 'n');
    std::string children;
    for (int i = 0; i < 50; ++i) {
        if (i) children += ",";
        children += url_child("b", "https://b/", "\"13311000000000000\"");
    }
    std::string inner =
        R"({"type": "folder", "name": ")" + long_name + R"(", "children": [)" + children + "]}";
    auto value = parse_json(R"({"children": [)" + inner + "," + children + "]}");
    ASSERT_TRUE(value) << value.error();
    std::vector<BookmarkRow> rows;
    // The budget here is the one derived from a size of 0, yet the walk must still succeed with
    // the 10000-character name.
    std::uint64_t left = folder_text_budget(0);
    EXPECT_TRUE(walk_bookmark_folder(*value, "Root", "B", "P", rows, left));
    ASSERT_EQ(rows.size(), 100u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Equal data pointers, not just equal text, show that every row of a folder views the same
        // stored string.
        const BookmarkRow& first = rows[i < 50 ? 0 : 50];
        EXPECT_EQ(rows[i].folder.view().data(), first.folder.view().data()) << i;
    }
    EXPECT_EQ(rows[0].folder, "Root  >  " + long_name);
    EXPECT_EQ(rows[50].folder, "Root");
}

// This wraps entries as members of extensions.settings, which is where the reader finds extensions
// in both Preferences files.
std::string settings(const std::string& members) {
    return R"({"extensions": {"settings": {)" + members + "}}}";
}

// Entries that are not objects, or whose manifest is not an object, give no row: no-manifest,
// manifest-string and not-an-object.
TEST_F(ChromiumTest, ExtensionFields) {
    write_file(profile_dir_ / "Preferences", settings(R"(
        "full": {"install_time": "13311000000000000", "state": 1,
                 "manifest": {"name": "Full", "version": "1.2.3", "description": "Does all."}},
        "message-name": {"manifest": {"name": {"message": "From message"},
                                      "description": {"message": "Described"}}},
        "placeholder": {"manifest": {"name": "__MSG_appName__", "description": "__MSG_d__"}},
        "no-name": {"manifest": {"version": 2, "name": {"text": "x"}}},
        "no-manifest": {"state": 1},
        "manifest-string": {"manifest": "Full"},
        "not-an-object": 7,
        "state-real": {"state": 1.0, "manifest": {}},
        "state-text": {"state": "1", "manifest": {}},
        "state-true": {"state": true, "manifest": {}},
        "state-two": {"state": 2, "manifest": {}},
        "time-number": {"install_time": 13311000000000000, "manifest": {}},
        "time-word": {"install_time": "yesterday", "manifest": {}},
        "time-zero": {"install_time": "0", "manifest": {}},
        "time-plus": {"install_time": "+13311000000000000", "manifest": {}},
        "B-upper": {"manifest": {}},
        "\u00e9-accent": {"manifest": {}})"));
    // Ids are ordered by their bytes, so "B-upper" precedes the lowercase ids and the UTF-8
    // "é-accent" comes last. A name given as an object takes its "message", a placeholder is kept
    // as written, and a non-string version is empty. A state is "on" only when it is the integer
    // 1, and an install_time counts only as a quoted decimal string.
    EXPECT_EQ(describe_all(read().extensions),
              (std::vector<std::string>{
                  // Without "state" or "disable_reasons" nothing disables an extension.
                  "B-upper | (unnamed) |  |  | - | on",
                  "full | Full | 1.2.3 | Does all. | " + kT + " | on",
                  "message-name | From message |  | Described | - | on",
                  "no-name | (unnamed) |  |  | - | on",
                  "placeholder | __MSG_appName__ |  | __MSG_d__ | - | on",
                  "state-real | (unnamed) |  |  | - | off",
                  "state-text | (unnamed) |  |  | - | off",
                  "state-true | (unnamed) |  |  | - | off",
                  "state-two | (unnamed) |  |  | - | off",
                  "time-number | (unnamed) |  |  | - | on",
                  "time-plus | (unnamed) |  |  | " + kT + " | on",
                  "time-word | (unnamed) |  |  | - | on",
                  "time-zero | (unnamed) |  |  | - | on",
                  "é-accent | (unnamed) |  |  | - | on",
              }));
}

// One settings entry per case, with the enabled flag and install time expected from its members.
struct ExtensionEntryCase {
    const char* what;
    const char* members;  // the settings entry's members besides its manifest
    bool enabled;
    bool installed;  // at kT
};

// Older browsers write "state" and "install_time"; current ones write
// "disable_reasons" and "first_install_time" instead; a profile carried
// across versions can hold either, or both.
TEST_F(ChromiumTest, ExtensionEntriesOfOlderAndCurrentBrowsers) {
    // Enabled: a present "state" decides by itself, and only the integer 1 enables. Otherwise a
    // missing "disable_reasons", an empty list or the integer 0 enables, and any other value
    // disables. Installed: a present install_time is used even when it is unreadable; only in its
    // absence is first_install_time read, as a quoted string in the same way.
    const ExtensionEntryCase cases[] = {
        {"8.0 older: enabled", R"("state": 1, "install_time": "13311000000000000")", true, true},
        {"8.1 older: disabled", R"("state": 0, "install_time": "13311000000000000")", false, true},
        {"8.2 current: no reasons", R"("first_install_time": "13311000000000000")", true, true},
        {"8.3 current: empty list", R"("disable_reasons": [])", true, false},
        {"8.4 current: a reason", R"("disable_reasons": [1])", false, false},
        {"8.5 current: two reasons", R"("disable_reasons": [1, 8192])", false, false},
        {"8.6 bit set, zero", R"("disable_reasons": 0)", true, false},
        {"8.7 bit set, one bit", R"("disable_reasons": 1)", false, false},
        {"8.8 reasons as text", R"("disable_reasons": "0")", false, false},
        {"8.9 reasons as a real zero", R"("disable_reasons": 0.0)", false, false},
        {"8.10 reasons null", R"("disable_reasons": null)", false, false},
        {"8.11 reasons an object", R"("disable_reasons": {})", false, false},
        {"8.12 state wins over reasons", R"("state": 0, "disable_reasons": [])", false, false},
        {"8.13 state wins, enabled", R"("state": 1, "disable_reasons": [1])", true, false},
        {"8.14 a state of the wrong type still decides", R"("state": "1")", false, false},
        {"8.15 install_time wins over first_install_time",
         R"("install_time": "13311000000000000", "first_install_time": "1")", true, true},
        {"8.16 an unreadable install_time is not replaced",
         R"("install_time": "soon", "first_install_time": "13311000000000000")", true, false},
        {"8.17 first_install_time parsed alike", R"("first_install_time": "+13311000000000000")",
         true, true},
        {"8.18 first_install_time as a number", R"("first_install_time": 13311000000000000)", true,
         false},
        {"8.19 first_install_time zero", R"("first_install_time": "0")", true, false},
        {"8.20 mixed: state with first_install_time",
         R"("state": 1, "first_install_time": "13311000000000000")", true, true},
        {"8.21 mixed: reasons with install_time",
         R"("disable_reasons": [2], "install_time": "13311000000000000")", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case's single entry goes into Secure Preferences only, and each write replaces the
        // previous case's file.
        write_file(profile_dir_ / "Secure Preferences",
                   settings(std::string(R"("x": {"manifest": {}, )") + c.members + "}"));
        ProfileArtifacts a = read();
        ASSERT_EQ(a.extensions.size(), 1u);
        EXPECT_EQ(a.extensions[0].enabled, c.enabled);
        EXPECT_EQ(a.extensions[0].installed ? describe(*a.extensions[0].installed) : "-",
                  c.installed ? kT : "-");
    }
}

// Each case says which Preferences files exist and with what text, and gives the ids and the
// single warning expected.
struct PreferencesCase {
    const char* what;
    std::optional<std::string> preferences, secure;  // none: no such file
    std::vector<std::string> rows;                   // the ids read
    std::string warning;                             // "" for none
};

TEST_F(ChromiumTest, ExtensionFilesAndTheirErrors) {
    const std::string one = settings(R"("one": {"manifest": {"name": "One from Preferences"}})");
    const std::string one_secure =
        settings(R"("one": {"state": 1, "manifest": {"name": "One from Secure"}})");
    const std::string two = settings(R"("two": {"manifest": {}})");
    // This text is 15 characters, so the parser meets the end of input at column 16, which is the
    // column in parse_error.
    const std::string broken = "{\"extensions\": ";
    const std::string not_utf8 = settings("\"caf\xE9\": {\"manifest\": {}}");
    const std::string parse_error =
        "[json.exception.parse_error.101] parse error at line 1, column 16: syntax error while "
        "parsing value - unexpected end of input; expected '[', '{', or a literal";
    // Rows from both files are merged by id, and Secure Preferences wins for a shared id. A file's
    // error is dropped when the other file gives rows. With no rows, only the first error is kept,
    // taking Preferences before Secure Preferences, while a settings member of the wrong type
    // stays silent.
    const PreferencesCase cases[] = {
        {"7.0 both files merged by id",
         one,
         two,
         {"one | One from Preferences", "two | (unnamed)"},
         ""},
        {"7.1 Secure Preferences wins for the same id",
         one,
         one_secure,
         {"one | One from Secure"},
         ""},
        {"7.2 Preferences unreadable, Secure Preferences has rows",
         not_utf8,
         two,
         {"two | (unnamed)"},
         ""},
        {"7.3 Preferences broken, Secure Preferences missing",
         broken,
         std::nullopt,
         {},
         "extensions: parse Preferences: " + parse_error},
        {"7.4 both broken: the first error only",
         not_utf8,
         broken,
         {},
         "extensions: read Preferences: stream did not contain valid UTF-8"},
        {"7.5 Preferences without extensions, Secure Preferences broken",
         R"({"profile": {}})",
         broken,
         {},
         "extensions: parse Secure Preferences: " + parse_error},
        {"7.6 an error is dropped when the other file has rows",
         one,
         broken,
         {"one | One from Preferences"},
         ""},
        {"7.7 no settings object anywhere: silent",
         R"({"extensions": {"settings": []}})",
         R"({"extensions": 5})",
         {},
         ""},
        {"7.8 neither file", std::nullopt, std::nullopt, {}, ""},
        {"7.9 200 levels",
         R"({"a": )" + std::string(200, '[') + std::string(200, ']') + "}",
         std::nullopt,
         {},
         "extensions: parse Preferences: nesting of arrays and objects deeper than 127 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // profile_dir_ persists across cases, so both files are removed first in order to make a
        // missing file truly missing.
        fs::remove(profile_dir_ / "Preferences");
        fs::remove(profile_dir_ / "Secure Preferences");
        if (c.preferences) write_file(profile_dir_ / "Preferences", *c.preferences);
        if (c.secure) write_file(profile_dir_ / "Secure Preferences", *c.secure);
        ProfileArtifacts a = read();
        std::vector<std::string> rows;
        for (const auto& r : a.extensions) rows.push_back(r.id + " | " + r.name);
        EXPECT_EQ(rows, c.rows);
        // Every case expects the missing-History copy warning first, followed by at most one
        // extensions warning.
        std::vector<std::string> warnings = {"copy History: copy " + path_bytes(history()) + ": " +
                                             test::missing_file_text()};
        if (!c.warning.empty()) warnings.push_back(c.warning);
        EXPECT_EQ(a.warnings, warnings);
    }
}

// Each case builds a broken History and lists the warnings of the copy, history and downloads
// steps. A failed step leaves its rows empty without stopping the other step.
TEST_F(ChromiumTest, WarningsOfFailingDatabaseSteps) {
    struct Case {
        const char* what;
        std::function<void()> build;
        std::vector<std::string> warnings;
        std::size_t history, downloads;
    };
    const std::string one_row =
        "INSERT INTO urls(url, title, visit_count, last_visit_time) VALUES ('https://a/', 'A', 1, "
        "13311000000000000);" +
        insert_download_sql({});
    const Case cases[] = {
        {"8.0 random bytes named History",
         [&] { write_file(history(), random_bytes(40000)); },
         {"history: prepare urls: file is not a database",
          "downloads: prepare downloads: file is not a database"},
         0,
         0},
        {"8.1 no downloads tables: history kept",
         [&] {
             // Only the downloads step fails here, and the one urls row is still read.
             make_chromium_history(
                 history(), one_row + "DROP TABLE downloads; DROP TABLE downloads_url_chains;");
         },
         {"downloads: prepare downloads: no such table: downloads"},
         1,
         0},
        {"8.2 no url chains table",
         [&] { make_chromium_history(history(), one_row + "DROP TABLE downloads_url_chains;"); },
         {"downloads: prepare downloads: no such table: downloads_url_chains"},
         1,
         0},
        {"8.3 an older urls table without a column",
         [&] {
             // The column is missing from a table that otherwise matches. The offset of 19 counts
             // "SELECT url, title, " to reach visit_count.
             test::exec_sql(history(),
                            "CREATE TABLE urls(id INTEGER PRIMARY KEY, url LONGVARCHAR, title "
                            "LONGVARCHAR, last_visit_time INTEGER);"
                            "INSERT INTO urls VALUES (1, 'https://a/', 'A', 13311000000000000);");
         },
         {"history: prepare urls: no such column: visit_count in " + kHistorySql + " at offset 19",
          "downloads: prepare downloads: no such table: downloads"},
         0,
         0},
        {"8.4 History a folder",
         [&] { fs::create_directory(history()); },
         {"copy History: copy " + path_bytes(history()) + ": Is a directory"},
         0,
         0},
        {"8.5 History a symbolic link",
         [&] {
             // The link's target is a valid database holding one row, yet nothing is read through
             // the link.
             make_chromium_history(work_.path() / "elsewhere", one_row);
             fs::create_symlink(work_.path() / "elsewhere", history());
         },
         {"copy History: copy " + path_bytes(history()) + ": Is a symbolic link (not followed)"},
         0,
         0},
    };
    // Collects the cases whose build_case returned false. Those cases are skipped, and the whole
    // test is skipped at the end if any of them are named.
    std::vector<std::string> unshown;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left behind, including the link's target, before that
        // case's build runs.
        fs::remove_all(profile_dir_);
        fs::remove_all(work_.path() / "elsewhere");
        fs::create_directory(profile_dir_);
        if (!build_case(c.build, c.what, unshown)) continue;
        ProfileArtifacts a = read();
        EXPECT_EQ(a.warnings, c.warnings);
        EXPECT_EQ(a.history.size(), c.history);
        EXPECT_EQ(a.downloads.size(), c.downloads);
        // Any copy made under tmp_dir_ is gone after each read, whether the read succeeded or
        // failed.
        EXPECT_TRUE(test::folder_names(tmp_dir_).empty());
    }
    if (!unshown.empty())
        GTEST_SKIP() << "Wine cannot show a symbolic link: " << ::testing::PrintToString(unshown);
}

// 3000 visited URLs, enough for the urls table to span many pages.
const char* const kThousandsOfUrls =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
    "INSERT INTO urls(url, title, visit_count, last_visit_time) SELECT "
    "printf('https://site%d.example/%0100d', i, i), printf('Page %d', i), 1, "
    "13311000000000000 + i FROM n;";

// Cutting the file to two thirds of its size makes both database steps fail when they are
// prepared, so no rows are read.
TEST_F(ChromiumTest, TruncatedHistory) {
    // The header counts more pages than the file holds; SQLite refuses such
    // a file at the first preparation of each step.
    make_chromium_history(history(), kThousandsOfUrls);
    fs::resize_file(history(), fs::file_size(history()) * 2 / 3);
    ProfileArtifacts a = read();
    EXPECT_TRUE(a.history.empty());
    EXPECT_EQ(a.warnings, (std::vector<std::string>{
                              "history: prepare urls: database disk image is malformed",
                              "downloads: prepare downloads: database disk image is malformed"}));
}

TEST_F(ChromiumTest, DamagedPagesKeepTheRowsBeforeThem) {
    make_chromium_history(history(), kThousandsOfUrls);
    // Overwrite pages in the middle of the urls table.
    std::string bytes = test::read_file(history());
    // This rounds half the file size down to a whole 4096-byte page. For a file of 1000000 bytes
    // it gives 500000 / 4096 = 122 pages, which is byte 499712.
    const std::size_t middle = bytes.size() / 2 / 4096 * 4096;
    // Three whole pages are filled with 0xFF, which damages the middle of the urls table while the
    // header stays as it was.
    bytes.replace(middle, 3 * 4096, std::string(3 * 4096, '\xFF'));
    write_file(history(), bytes);
    ProfileArtifacts a = read();
    // Rows before the damage are kept, so the count falls strictly between 100 and 3000, and the
    // warning reports that same count.
    EXPECT_GT(a.history.size(), 100u);
    EXPECT_LT(a.history.size(), 3000u);
    // The rows read stand, and the warning says the table was read in part.
    EXPECT_EQ(a.warnings,
              (std::vector<std::string>{fmt::format(
                  "history: read stopped after {} rows: database disk image is malformed",
                  a.history.size())}));
}

}  // namespace
}  // namespace corvane
