// Reading a profile on POSIX leaves the evidence as it was when links stand
// where the readers expect files, and when files or folders cannot be read
// by the user reading them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "evidence_fixture.h"
#include "support/child_run_posix.h"

namespace corvane {
namespace {

using namespace evidence;
namespace fs = std::filesystem;
using test::write_file;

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
        summary({0, 0, 0, 0}, {"copy History: copy " + (profile_dir_ / "History-journal").string() +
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
