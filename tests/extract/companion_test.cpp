// A database read together with what SQLite keeps beside it: the
// write-ahead log of a running Firefox and the hot journal of a Chromium
// that stopped part-way through a write. The browser's own files stay as
// they were.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "extract/profile_reader.h"
#include "extract/snapshot.h"
#include "platform/files.h"
#include "support/profile_test.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

// An open connection of a browser that is still running.
class Writer {
  public:
    explicit Writer(const fs::path& path) {
        EXPECT_EQ(sqlite3_open(path_bytes(path).c_str(), &db_), SQLITE_OK);
    }
    ~Writer() { sqlite3_close(db_); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    void exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "?") << "\n"
            << sql.substr(0, 200);
        sqlite3_free(error);
    }

  private:
    sqlite3* db_ = nullptr;
};

fs::path with_suffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

std::string urls_sql(int from, int to, const std::string& title) {
    std::string sql;
    for (int i = from; i < to; ++i)
        sql += "INSERT INTO urls(url, title, visit_count, last_visit_time) VALUES ('https://u/" +
               std::to_string(i) + "', '" + title + "', 1, 13311000000000000);\n";
    return sql;
}

using CompanionTest = ProfileTest;

TEST_F(CompanionTest, RowsOnlyInTheLogOfARunningFirefoxAreRead) {
    const fs::path places = profile_dir_ / "places.sqlite";
    test::make_firefox_places(places,
                              "INSERT INTO moz_places(id, url, title, visit_count, "
                              "last_visit_date, guid) VALUES (1, 'https://in.main/', 'main', 1, "
                              "1700000000000000, 'p1');");
    Writer firefox(places);
    firefox.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;");
    firefox.exec(
        "INSERT INTO moz_places(id, url, title, visit_count, last_visit_date, guid) VALUES "
        "(2, 'https://in.log/', 'log', 3, 1700000100000000, 'p2');"
        "INSERT INTO moz_bookmarks(id, type, fk, parent, title, dateAdded, guid) VALUES "
        "(1, 2, NULL, 0, 'menu', 1700000000000000, 'menu'), "
        "(2, 1, 2, 1, 'logged', 1700000200000000, 'b2');");
    ASSERT_GT(fs::file_size(with_suffix(places, "-wal")), 0u) << "the rows are in the log";
    const std::string main_before = read_file(places);
    const std::string log_before = read_file(with_suffix(places, "-wal"));

    const ProfileArtifacts a = extract_profile(profile(BrowserFamily::Firefox, "Firefox"));
    EXPECT_EQ(describe_all(a.history),
              (std::vector<std::string>{
                  "https://in.main/ | main | 1 | " + describe(utc(2023, 11, 14, 22, 13, 20)),
                  "https://in.log/ | log | 3 | " + describe(utc(2023, 11, 14, 22, 15, 0))}));
    EXPECT_EQ(describe_all(a.bookmarks),
              (std::vector<std::string>{"menu | logged | https://in.log/ | " +
                                        describe(utc(2023, 11, 14, 22, 16, 40))}));
    EXPECT_TRUE(a.warnings.empty()) << ::testing::PrintToString(a.warnings);
    EXPECT_EQ(read_file(places), main_before) << "the browser's files are untouched";
    EXPECT_EQ(read_file(with_suffix(places, "-wal")), log_before);
}

// A Chromium killed while it rewrote its History: the main file holds pages
// of an uncommitted write, the journal the pages they replaced.
TEST_F(CompanionTest, AHotJournalIsPlayedBackIntoTheCopyOnly) {
    const fs::path live = work_.path() / "live" / "History";
    fs::create_directories(live.parent_path());
    test::make_chromium_history(live, urls_sql(0, 46, "committed"));
    const std::string committed = read_file(live);
    {
        Writer chromium(live);
        // A cache of a few pages makes the write spill into the main file
        // before it commits.
        chromium.exec("PRAGMA cache_size = 2; BEGIN; UPDATE urls SET title = 'half';");
        chromium.exec(urls_sql(46, 1500, "uncommitted"));
        ASSERT_NE(read_file(live), committed) << "the write reached the main file";
        const fs::path history = profile_dir_ / "History";
        fs::copy_file(live, history);
        fs::copy_file(with_suffix(live, "-journal"), with_suffix(history, "-journal"));
        chromium.exec("ROLLBACK;");
    }
    const fs::path history = profile_dir_ / "History";
    const std::string main_before = read_file(history);
    const std::string journal_before = read_file(with_suffix(history, "-journal"));

    const ProfileArtifacts a = extract_profile(profile(BrowserFamily::Chromium));
    ASSERT_EQ(a.history.size(), 46u) << "the last committed state, whole";
    for (const HistoryRow& row : a.history) EXPECT_EQ(row.title, "committed");
    EXPECT_TRUE(a.warnings.empty()) << ::testing::PrintToString(a.warnings);
    EXPECT_EQ(read_file(history), main_before) << "the browser's files are untouched";
    EXPECT_EQ(read_file(with_suffix(history, "-journal")), journal_before);
}

// A journal ending in a super-journal's name would have SQLite open that
// path; it is not played back, and the copy says so.
TEST_F(CompanionTest, AJournalNamingASuperJournalIsRefused) {
    const fs::path history = profile_dir_ / "History";
    test::make_chromium_history(history, urls_sql(0, 3, "t"));
    const std::string name = "/some/other-journal";
    std::string tail = std::string(4, '\0') + name;
    for (int shift : {24, 16, 8, 0}) tail += static_cast<char>((name.size() >> shift) & 0xff);
    tail += std::string(4, '\0') + "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
    write_file(with_suffix(history, "-journal"), std::string(512, '\x01') + tail);

    const ProfileArtifacts a = extract_profile(profile(BrowserFamily::Chromium));
    EXPECT_TRUE(a.history.empty());
    ASSERT_EQ(a.warnings.size(), 1u) << ::testing::PrintToString(a.warnings);
    EXPECT_EQ(a.warnings[0], "copy History: copy " + path_bytes(with_suffix(history, "-journal")) +
                                 ": the journal names a super-journal of other databases, not "
                                 "played back");
}

}  // namespace
}  // namespace corvane
