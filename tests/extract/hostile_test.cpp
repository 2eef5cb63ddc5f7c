// Evidence built to hurt the readers: tables that are views without an end
// or with one enormous value, damaged pages part-way through a table, and
// error texts that quote raw bytes. Each must end quickly with a warning,
// keep what could be read, and leave the next step its turn.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "extract/profile_reader.h"
#include "extract/utf8.h"
#include "support/hostile_fixtures.h"
#include "support/profile_test.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::HostileTable;

struct HostileCase {
    const char* what;
    HostileTable kind;
    const char* why;  // what the warning says of the table
};
constexpr HostileCase kHostileCases[] = {
    {"endless recursion", HostileTable::EndlessRecursion, "is a view, not a table"},
    {"cross join", HostileTable::CrossJoin, "is a view, not a table"},
    {"a two-gigabyte value", HostileTable::HugeValue, "is a view, not a table"},
    {"a two-gigabyte generated column", HostileTable::ComputedValue,
     "computes columns, not a plain table"},
};

class HostileTest : public ProfileTest {};

TEST_F(HostileTest, ChromiumHistoryWhoseUrlsIsAView) {
    for (const HostileCase& c : kHostileCases) {
        SCOPED_TRACE(c.what);
        test::make_hostile_chromium_history(profile_dir_ / "History", c.kind);
        EXPECT_LT(fs::file_size(profile_dir_ / "History"), 256u << 10);
        ProfileArtifacts a = extract_profile(profile(BrowserFamily::Chromium));
        EXPECT_TRUE(a.history.empty());
        EXPECT_EQ(a.downloads.size(), 1u) << "the next step still reads its table";
        EXPECT_EQ(
            a.warnings,
            (std::vector<std::string>{fmt::format("history: prepare urls: \"urls\" {}", c.why)}));
        fs::remove(profile_dir_ / "History");
    }
}

TEST_F(HostileTest, FirefoxPlacesWhoseMozPlacesIsAView) {
    for (const HostileCase& c : kHostileCases) {
        SCOPED_TRACE(c.what);
        test::make_hostile_firefox_places(profile_dir_ / "places.sqlite", c.kind);
        test::write_file(profile_dir_ / "extensions.json",
                         R"({"addons": [{"id": "a@example.org", "active": true}]})");
        ProfileArtifacts a = extract_profile(profile(BrowserFamily::Firefox, "Firefox"));
        EXPECT_TRUE(a.history.empty());
        EXPECT_TRUE(a.bookmarks.empty());
        EXPECT_EQ(a.extensions.size(), 1u) << "the add-ons are still read";
        EXPECT_EQ(a.warnings,
                  (std::vector<std::string>{
                      fmt::format("history: prepare moz_places: \"moz_places\" {}", c.why),
                      fmt::format("bookmarks: prepare moz_bookmarks: \"moz_places\" {}", c.why),
                  }));
        for (const char* name : {"places.sqlite", "places.sqlite-wal", "places.sqlite-shm"})
            fs::remove(profile_dir_ / name);
    }
}

TEST_F(HostileTest, DamagedFirefoxPlacesKeepsTheRowsBeforeTheDamage) {
    test::make_firefox_places(
        profile_dir_ / "places.sqlite",
        "PRAGMA journal_mode = DELETE;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
        " INSERT INTO moz_places(id, url, title, visit_count, last_visit_date, guid, url_hash)"
        " SELECT i, printf('https://site%d.example/%0300d', i, i), 'page', 1,"
        " 1700000000000000 + i, printf('g%d', i), i FROM n;");
    test::damage_page_holding(profile_dir_ / "places.sqlite", "site1500.example");
    ProfileArtifacts a = extract_profile(profile(BrowserFamily::Firefox, "Firefox"));
    EXPECT_GT(a.history.size(), 100u);
    EXPECT_LT(a.history.size(), 3000u);
    ASSERT_FALSE(a.warnings.empty());
    EXPECT_EQ(a.warnings.front(),
              fmt::format("history: read stopped after {} rows: database disk image is malformed",
                          a.history.size()));
}

TEST_F(HostileTest, LibraryMessagesQuotingRawBytesAreValidText) {
    // A schema entry whose name and SQL hold bytes that are not UTF-8: the
    // library quotes the name when it refuses the schema.
    test::make_chromium_history(
        profile_dir_ / "History",
        "PRAGMA writable_schema = ON;"
        "INSERT INTO sqlite_master VALUES ('table', CAST(X'6EFF6F' AS TEXT),"
        " CAST(X'6EFF6F' AS TEXT), 0, CAST(X'435245415445205441424C4520FF28' AS TEXT));");
    ProfileArtifacts a = extract_profile(profile(BrowserFamily::Chromium));
    ASSERT_EQ(a.warnings.size(), 2u) << ::testing::PrintToString(a.warnings);
    for (const std::string& w : a.warnings) {
        EXPECT_TRUE(is_valid_utf8(w)) << w;
        EXPECT_NE(w.find("n\xEF\xBF\xBDo"), std::string::npos) << w;
    }
}

// One long URL that many rows read through a join is held once: the
// bookmarks of one place, the downloads whose chains end in one entry.
TEST_F(HostileTest, ATextManyRowsReadThroughAJoinIsHeldOnce) {
    constexpr int kRows = 300;
    test::make_shared_url_places(profile_dir_ / "places.sqlite", kRows, 100000);
    const ProfileArtifacts firefox = extract_profile(profile(BrowserFamily::Firefox, "Firefox"));
    ASSERT_EQ(firefox.bookmarks.size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(firefox.bookmarks[0].url.size(), 100013u);
    for (const BookmarkRow& row : firefox.bookmarks)
        ASSERT_EQ(row.url.view().data(), firefox.bookmarks[0].url.view().data());

    fs::remove(profile_dir_ / "places.sqlite");
    test::make_shared_chain_history(profile_dir_ / "History", kRows, 100000);
    const ProfileArtifacts chromium = extract_profile(profile(BrowserFamily::Chromium));
    ASSERT_EQ(chromium.downloads.size(), static_cast<std::size_t>(kRows))
        << ::testing::PrintToString(chromium.warnings);
    EXPECT_EQ(chromium.downloads[0].url.size(), 100014u);
    for (const DownloadRow& row : chromium.downloads)
        ASSERT_EQ(row.url.view().data(), chromium.downloads[0].url.view().data());
}

}  // namespace
}  // namespace corvane
