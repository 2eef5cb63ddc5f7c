// The whole-scan tests' fixture: a drive-like folder with two users'
// profiles and traps, scanned by the real worker into collected messages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "discovery/scan_worker.h"
#include "support/fixtures.h"
#include "support/profile_info.h"

namespace corvane::whole_scan {

namespace fs = std::filesystem;
using test::TempTree;

struct Collected {
    std::vector<ProfileInfo> profiles;
    std::vector<ScanMessage::ProfileData> data;
    std::size_t progress = 0;
    bool done = false;
};

inline Collected run_scan(std::optional<fs::path> root) {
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
    test::ScopedTempFolder tmpdir{tmp.path()};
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
        // database in another user's profile, and a loop of links (where
        // links can be made: under Wine the walk's link tests skip by name).
        junk = drive.path() / "Users/bob/AppData/Local/Google/Chrome/User Data/Profile 1";
        fs::create_directories(junk);
        test::write_file(junk / "History", test::random_bytes(5000));
        if (test::symbolic_links_supported())
            fs::create_symlink(drive.path() / "Users", drive.path() / "Users/bob/loop");
    }

    // A scan of this computer that found one Chrome and one Firefox profile:
    // both listed in that order and read whole, no copy left behind. Where
    // they were found is the caller's to check, in its system's spelling.
    void expect_chrome_then_firefox_read(const Collected& got) {
        ASSERT_TRUE(got.done);
        ASSERT_EQ(got.profiles.size(), 2u);
        EXPECT_EQ(got.profiles[0].browser, "Chrome");
        EXPECT_EQ(got.profiles[1].browser, "Firefox");
        EXPECT_EQ(got.profiles[1].family, BrowserFamily::Firefox);
        ASSERT_EQ(got.data.size(), 2u);
        EXPECT_EQ(got.data[0].artifacts.history.size(), test::CHROMIUM_PROFILE_COUNTS.history);
        EXPECT_EQ(got.data[1].artifacts.history.size(), test::FIREFOX_PROFILE_COUNTS.history);
        EXPECT_EQ(test::folder_names(tmp.path()), std::vector<std::string>{});
    }
};

}  // namespace corvane::whole_scan
