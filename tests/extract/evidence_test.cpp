// Reading a profile leaves the evidence exactly as it was and the temporary
// folder empty, whether its steps succeed or fail, and whatever the files
// that stand where the readers expect theirs.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "evidence_fixture.h"
#include "extract/profile_reader.h"
#include "platform/files.h"
#include "support/profile_test.h"

namespace corvane {
namespace {

using namespace evidence;
namespace fs = std::filesystem;
using test::write_file;

TEST_F(EvidenceTest, TheWatchAndTheSnapshotSeeChanges) {
    // Guards the checks below: opening a file for writing without writing,
    // touching one, and adding one are all seen.
    fs::path file = profile_dir_ / "Extensions" / "abc" / "1.0" / "manifest.json";
    {
        test::TreeWatch watch(work_.path() / "evidence");
        { std::ofstream(file, std::ios::app); }
        // Windows reports changes, not opens: there an open for writing that
        // writes nothing changes nothing the watch or the snapshot could see.
        EXPECT_EQ(watch.events().size(), test::TreeWatch::sees_opens_for_writing() ? 1u : 0u);
    }
    {
        test::TreeWatch watch(work_.path() / "evidence");
        write_file(profile_dir_ / "added", "x");
        EXPECT_FALSE(watch.events().empty());
        fs::remove(profile_dir_ / "added");
    }
    const auto before = test::snapshot_tree(work_.path() / "evidence");
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::seconds(5));
    EXPECT_EQ(test::tree_differences(before, test::snapshot_tree(work_.path() / "evidence")),
              "changed: " + path_bytes(file) + "\n");
}

TEST_F(EvidenceTest, ChromiumProfileReadWhole) {
    test::write_chromium_profile(profile_dir_);
    EXPECT_EQ(read_untouched(BrowserFamily::Chromium), summary(test::CHROMIUM_PROFILE_COUNTS, {}));
}

TEST_F(EvidenceTest, FirefoxProfileWithALiveWriteAheadLog) {
    test::write_firefox_profile(profile_dir_);
    ASSERT_GT(fs::file_size(profile_dir_ / "places.sqlite-wal"), 0u);
    EXPECT_EQ(read_untouched(BrowserFamily::Firefox), summary(test::FIREFOX_PROFILE_COUNTS, {}));
}

TEST_F(EvidenceTest, TheWriteAheadLogFixtureReallyHoldsPendingRows) {
    // Guards the test above: opened with its log, the database has a place
    // that its main file alone does not.
    test::write_firefox_profile(profile_dir_);
    test::TempTree scratch;
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::copy_file(profile_dir_ / (std::string("places.sqlite") + suffix),
                      scratch.path() / (std::string("places.sqlite") + suffix));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_bytes(scratch.path() / "places.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM moz_places", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 5);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(EvidenceTest, FailingStepsTouchNothingEither) {
    test::write_chromium_profile(profile_dir_);
    std::string bytes = test::read_file(profile_dir_ / "History");
    write_file(profile_dir_ / "History", bytes.substr(0, bytes.size() / 3));
    write_file(profile_dir_ / "Bookmarks", std::string(200, '[') + std::string(200, ']'));
    write_file(profile_dir_ / "Preferences", "{\"a\": \"\xFF\"}");
    fs::remove(profile_dir_ / "Secure Preferences");
    const std::string result = read_untouched(BrowserFamily::Chromium);
    EXPECT_NE(result.find("bookmarks: parse Bookmarks JSON: nesting"), std::string::npos) << result;
    EXPECT_NE(result.find("extensions: read Preferences: stream did not contain valid UTF-8"),
              std::string::npos)
        << result;
}

}  // namespace
}  // namespace corvane
