// A whole scan of a drive-like folder: every profile found and read, and the
// evidence left exactly as it was, with no copy left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/fixtures.h"
#include "support/hostile_fixtures.h"
#include "whole_scan_fixture.h"

namespace corvane {
namespace {

using namespace whole_scan;

TEST_F(WholeScan, HostileProfilesEndWithWarningsAndTheOthersAreRead) {
    // Another user's profiles whose tables are views over an endless query
    // and over a cross join: each ends with its warnings, and every other
    // profile is read whole, whichever order the listing gives.
    const fs::path home = drive.path() / "Users/eve";
    const fs::path endless = home / "AppData/Local/Google/Chrome/User Data/Profile 3";
    const fs::path joined = home / "AppData/Roaming/Mozilla/Firefox/Profiles/x.eve";
    fs::create_directories(endless);
    fs::create_directories(joined);
    test::make_hostile_chromium_history(endless / "History", test::HostileTable::EndlessRecursion);
    test::make_hostile_firefox_places(joined / "places.sqlite", test::HostileTable::CrossJoin);

    Collected got = run_scan(drive.path());
    ASSERT_TRUE(got.done);
    EXPECT_EQ(test::folder_names(tmp.path()), std::vector<std::string>{});
    std::map<std::string, const ScanMessage::ProfileData*> by_profile;
    for (const auto& d : got.data) by_profile[d.browser + " / " + d.profile] = &d;
    ASSERT_EQ(by_profile.size(), 5u);
    for (const char* hostile : {"Chrome / Profile 3", "Firefox / eve"}) {
        SCOPED_TRACE(hostile);
        ASSERT_TRUE(by_profile.contains(hostile));
        EXPECT_TRUE(by_profile[hostile]->artifacts.history.empty());
        EXPECT_FALSE(by_profile[hostile]->artifacts.warnings.empty());
    }
    ASSERT_TRUE(by_profile.contains("Chrome / Default"));
    ASSERT_TRUE(by_profile.contains("Firefox / default-release"));
    EXPECT_EQ(by_profile["Chrome / Default"]->artifacts.history.size(),
              test::CHROMIUM_PROFILE_COUNTS.history);
    EXPECT_EQ(by_profile["Firefox / default-release"]->artifacts.history.size(),
              test::FIREFOX_PROFILE_COUNTS.history);
}

TEST_F(WholeScan, FindsAndReadsEveryProfileAndChangesNothing) {
    const test::TreeState before = test::snapshot_tree(drive.path());
    test::TreeWatch watch(drive.path());

    Collected got = run_scan(drive.path());

    EXPECT_EQ(test::tree_differences(before, test::snapshot_tree(drive.path())), "");
    EXPECT_EQ(watch.events(), std::vector<std::string>{});
    EXPECT_EQ(test::folder_names(tmp.path()), std::vector<std::string>{});

    ASSERT_TRUE(got.done);
    ASSERT_EQ(got.profiles.size(), 3u);
    EXPECT_EQ(got.progress, 3u);
    ASSERT_EQ(got.data.size(), 3u);
    std::map<std::string, const ScanMessage::ProfileData*> by_profile;
    for (const auto& d : got.data) by_profile[d.browser + " / " + d.profile] = &d;

    const auto* c = by_profile["Chrome / Default"];
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->artifacts.history.size(), test::CHROMIUM_PROFILE_COUNTS.history);
    EXPECT_EQ(c->artifacts.bookmarks.size(), test::CHROMIUM_PROFILE_COUNTS.bookmarks);
    EXPECT_EQ(c->artifacts.downloads.size(), test::CHROMIUM_PROFILE_COUNTS.downloads);
    EXPECT_EQ(c->artifacts.extensions.size(), test::CHROMIUM_PROFILE_COUNTS.extensions);
    EXPECT_EQ(c->artifacts.warnings, std::vector<std::string>{});
    for (const HistoryRow& row : c->artifacts.history) {
        EXPECT_EQ(row.browser, "Chrome");
        EXPECT_EQ(row.profile, "Default");
    }

    const auto* f = by_profile["Firefox / default-release"];
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->artifacts.history.size(), test::FIREFOX_PROFILE_COUNTS.history);
    EXPECT_EQ(f->artifacts.bookmarks.size(), test::FIREFOX_PROFILE_COUNTS.bookmarks);
    EXPECT_TRUE(f->artifacts.downloads.empty());
    EXPECT_EQ(f->artifacts.extensions.size(), test::FIREFOX_PROFILE_COUNTS.extensions);

    // The noise file is a profile by its name, and reading it fails as a
    // warning, never as a crash or a silent empty result.
    const auto* j = by_profile["Chrome / Profile 1"];
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->artifacts.history.empty());
    EXPECT_FALSE(j->artifacts.warnings.empty());
}

}  // namespace
}  // namespace corvane
