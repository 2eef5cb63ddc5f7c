// A whole scan of a drive-like folder: every profile found and read, and the
// evidence left exactly as it was, with no copy left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <thread>

#include "discovery/scan_worker.h"
#include "support/fixtures.h"
#include "support/hostile_fixtures.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::TempTree;

struct Collected {
    std::vector<ProfileInfo> profiles;
    std::vector<ScanMessage::ProfileData> data;
    std::size_t progress = 0;
    bool done = false;
};

Collected run_scan(std::optional<fs::path> root) {
    auto [tx, rx] = make_channel<ScanMessage>();
    std::thread worker(scan_worker, std::move(tx), std::move(root));
    Collected out;
    for (;;) {
        auto r = rx.try_recv();
        if (r.status == RecvStatus::Disconnected) break;
        if (r.status == RecvStatus::Empty) {
            std::this_thread::yield();
            continue;
        }
        std::visit(
            [&](auto& m) {
                using M = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<M, ScanMessage::Profiles>)
                    out.profiles = m.profiles;
                else if constexpr (std::is_same_v<M, ScanMessage::Progress>)
                    ++out.progress;
                else if constexpr (std::is_same_v<M, ScanMessage::ProfileData>)
                    out.data.push_back(std::move(m));
                else
                    out.done = true;
            },
            r.value->value);
    }
    worker.join();
    return out;
}

class WholeScan : public ::testing::Test {
  protected:
    TempTree drive;
    TempTree tmp;
    test::ScopedEnv tmpdir{"TMPDIR", tmp.path().string()};
    fs::path chrome, firefox, junk;

    void SetUp() override {
        fs::path home = drive.path() / "Users" / "alice";
        chrome = home / "AppData/Local/Google/Chrome/User Data/Default";
        firefox = home / "AppData/Roaming/Mozilla/Firefox/Profiles/abcd1234.default-release";
        fs::create_directories(chrome);
        fs::create_directories(firefox);
        test::write_chromium_profile(chrome);
        test::write_firefox_profile(firefox);
        // Things a careless reader would trip over: noise named like a
        // database in another user's profile, and a loop of links.
        junk = drive.path() / "Users/bob/AppData/Local/Google/Chrome/User Data/Profile 1";
        fs::create_directories(junk);
        test::write_file(junk / "History", test::random_bytes(5000));
        fs::create_symlink(drive.path() / "Users", drive.path() / "Users/bob/loop");
    }
};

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

TEST_F(WholeScan, ScanOfThisComputerReadsTheKnownFolders) {
    // This system's own layouts: a Linux home. The Windows variables name the
    // drive's Windows home, which is not this computer's layout.
    TempTree linux_home(drive.path());
    const fs::path chrome_here = linux_home.path() / ".config/google-chrome/Default";
    const fs::path firefox_here = linux_home.path() / ".mozilla/firefox/abcd1234.default-release";
    fs::create_directories(chrome_here);
    fs::create_directories(firefox_here);
    test::write_chromium_profile(chrome_here);
    test::write_firefox_profile(firefox_here);
    fs::path home = drive.path() / "Users" / "alice";
    test::ScopedEnv local("LOCALAPPDATA", (home / "AppData/Local").string());
    test::ScopedEnv roaming("APPDATA", (home / "AppData/Roaming").string());
    test::ScopedEnv profile("USERPROFILE", home.string());
    test::ScopedEnv home_env("HOME", linux_home.path().string());
    test::ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    Collected got = run_scan(std::nullopt);
    ASSERT_TRUE(got.done);
    ASSERT_EQ(got.profiles.size(), 2u);
    EXPECT_EQ(got.profiles[0].browser, "Chrome");
    EXPECT_EQ(got.profiles[0].path, chrome_here);
    EXPECT_EQ(got.profiles[1].browser, "Firefox");
    EXPECT_EQ(got.profiles[1].family, BrowserFamily::Firefox);
    EXPECT_EQ(got.profiles[1].path, firefox_here);
    ASSERT_EQ(got.data.size(), 2u);
    EXPECT_EQ(got.data[0].artifacts.history.size(), test::CHROMIUM_PROFILE_COUNTS.history);
    EXPECT_EQ(got.data[1].artifacts.history.size(), test::FIREFOX_PROFILE_COUNTS.history);
    EXPECT_EQ(test::folder_names(tmp.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace corvane
