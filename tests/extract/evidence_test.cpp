// Reading a profile leaves the evidence exactly as it was and the temporary
// folder empty, whether its steps succeed or fail, and whatever the files
// that stand where the readers expect theirs.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>

#include "extract/profile_reader.h"
#include "support/child_run_posix.h"
#include "support/profile_test.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::write_file;

std::string summary(const ProfileArtifacts& a) {
    std::string out = std::to_string(a.history.size()) + " " + std::to_string(a.bookmarks.size()) +
                      " " + std::to_string(a.downloads.size()) + " " +
                      std::to_string(a.extensions.size());
    for (const auto& w : a.warnings) out += "\n" + w;
    return out;
}

std::string summary(const test::ProfileCounts& c, const std::vector<std::string>& warnings) {
    return summary(ProfileArtifacts{
        std::vector<HistoryRow>(c.history), std::vector<BookmarkRow>(c.bookmarks),
        std::vector<DownloadRow>(c.downloads), std::vector<ExtensionRow>(c.extensions), warnings});
}

class EvidenceTest : public ProfileTest {
  protected:
    // Reads the profile (with `read`, which may run it in a child process)
    // and checks that nothing under the profile folder changed.
    std::string read_untouched(
        BrowserFamily family, const std::function<std::string(std::function<std::string()>)>& read =
                                  [](std::function<std::string()> body) { return body(); }) {
        const test::TreeState before = test::snapshot_tree(work_.path() / "evidence");
        test::TreeWatch watch(work_.path() / "evidence");
        const ProfileInfo info = profile(family);
        std::string result = read([&] { return summary(extract_profile(info)); });
        EXPECT_EQ(watch.events(), std::vector<std::string>{});
        EXPECT_EQ(test::tree_differences(before, test::snapshot_tree(work_.path() / "evidence")),
                  "");
        return result;
    }

    EvidenceTest() {
        // The profile sits inside a larger evidence folder, whose other
        // contents must stay untouched as well.
        fs::remove_all(profile_dir_);
        profile_dir_ = work_.path() / "evidence" / "User Data" / "Default";
        fs::create_directories(profile_dir_);
        write_file(work_.path() / "evidence" / "User Data" / "Local State", R"({"profile": {}})");
        fs::create_directories(profile_dir_ / "Extensions" / "abc" / "1.0");
        write_file(profile_dir_ / "Extensions" / "abc" / "1.0" / "manifest.json",
                   R"({"name": "x"})");
    }
};

TEST_F(EvidenceTest, TheWatchAndTheSnapshotSeeChanges) {
    // Guards the checks below: opening a file for writing without writing,
    // touching one, and adding one are all seen.
    fs::path file = profile_dir_ / "Extensions" / "abc" / "1.0" / "manifest.json";
    {
        test::TreeWatch watch(work_.path() / "evidence");
        { std::ofstream(file, std::ios::app); }
        EXPECT_EQ(watch.events().size(), 1u);
    }
    const auto before = test::snapshot_tree(work_.path() / "evidence");
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::seconds(5));
    EXPECT_EQ(test::tree_differences(before, test::snapshot_tree(work_.path() / "evidence")),
              "changed: " + file.string() + "\n");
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
    ASSERT_EQ(sqlite3_open(fs::path(scratch.path() / "places.sqlite").c_str(), &db), SQLITE_OK);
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

TEST_F(EvidenceTest, LinksWhereFilesAreExpected) {
    // Links into another folder, as an absolute link on a mounted image
    // points into the investigator's own machine: none is followed.
    fs::path elsewhere = work_.path() / "investigator";
    test::write_chromium_profile(elsewhere);
    for (const char* name : {"History", "Bookmarks", "Preferences", "Secure Preferences"})
        fs::create_symlink(elsewhere / name, profile_dir_ / name);
    fs::create_symlink(work_.path() / "nothing", profile_dir_ / "History-journal");
    const auto outside = test::snapshot_tree(elsewhere);
    EXPECT_EQ(
        read_untouched(BrowserFamily::Chromium),
        summary({0, 0, 0, 0}, {"copy History: copy " + (profile_dir_ / "History").string() +
                                   ": Is a symbolic link (not followed)",
                               "bookmarks: read " + (profile_dir_ / "Bookmarks").string() +
                                   ": Is a symbolic link (not followed)",
                               "extensions: read Preferences: Is a symbolic link (not followed)"}));
    EXPECT_EQ(test::tree_differences(outside, test::snapshot_tree(elsewhere)), "");
}

// Permissions bind only an unprivileged user; running as root the reads run
// in a child process that has become one.
class UnreadableTest : public EvidenceTest {
  protected:
    UnreadableTest() {
        for (fs::path p = profile_dir_; p != work_.path(); p = p.parent_path())
            fs::permissions(p, fs::perms::all);
        open_folders_to_everyone();
    }
    std::string read_as_unprivileged(BrowserFamily family) {
        return read_untouched(family, [&](std::function<std::string()> body) {
            auto out = test::run_unprivileged(body);
            if (!out) skipped_ = true;
            return out.value_or("");
        });
    }
    bool skipped_ = false;
};

TEST_F(UnreadableTest, UnreadableFiles) {
    test::write_chromium_profile(profile_dir_);
    fs::permissions(profile_dir_ / "Bookmarks", fs::perms::none);
    fs::permissions(profile_dir_ / "Preferences", fs::perms::none);
    const std::string chromium = read_as_unprivileged(BrowserFamily::Chromium);
    if (skipped_) GTEST_SKIP() << "cannot switch to an unprivileged user";
    // Secure Preferences still lists an extension, so Preferences' error goes.
    EXPECT_EQ(chromium,
              summary({3, 0, 2, 1}, {"bookmarks: read " + (profile_dir_ / "Bookmarks").string() +
                                     ": Permission denied"}));

    fs::permissions(profile_dir_ / "History", fs::perms::none);
    fs::remove(profile_dir_ / "Secure Preferences");
    EXPECT_EQ(
        read_as_unprivileged(BrowserFamily::Chromium),
        summary(
            {0, 0, 0, 0},
            {"copy History: copy " + (profile_dir_ / "History").string() + ": Permission denied",
             "bookmarks: read " + (profile_dir_ / "Bookmarks").string() + ": Permission denied",
             "extensions: read Preferences: Permission denied"}));
}

TEST_F(UnreadableTest, UnreadableFirefoxFiles) {
    test::write_firefox_profile(profile_dir_);
    fs::permissions(profile_dir_ / "places.sqlite", fs::perms::none);
    fs::permissions(profile_dir_ / "extensions.json", fs::perms::none);
    const std::string firefox = read_as_unprivileged(BrowserFamily::Firefox);
    if (skipped_) GTEST_SKIP() << "cannot switch to an unprivileged user";
    EXPECT_EQ(firefox,
              summary({0, 0, 0, 0},
                      {"copy places.sqlite: copy " + (profile_dir_ / "places.sqlite").string() +
                           ": Permission denied",
                       "extensions: read extensions.json: Permission denied"}));
}

TEST_F(UnreadableTest, UnreadableProfileFolder) {
    test::write_chromium_profile(profile_dir_);
    test::write_firefox_profile(profile_dir_);
    const std::string folder_text = profile_dir_.string();
    fs::permissions(profile_dir_, fs::perms::none);
    const std::string chromium = read_as_unprivileged(BrowserFamily::Chromium);
    if (skipped_) GTEST_SKIP() << "cannot switch to an unprivileged user";
    // What cannot be examined is no file to read: only the copy can say why.
    EXPECT_EQ(chromium, summary({0, 0, 0, 0}, {"copy History: copy " + folder_text +
                                               "/History: Permission denied"}));
    EXPECT_EQ(read_as_unprivileged(BrowserFamily::Firefox),
              summary({0, 0, 0, 0}, {"copy places.sqlite: copy " + folder_text +
                                     "/places.sqlite: Permission denied"}));
}

}  // namespace
}  // namespace corvane
