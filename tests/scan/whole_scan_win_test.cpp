// A scan of this computer on Windows: the browsers' folders under the
// user's LOCALAPPDATA and APPDATA.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "whole_scan_fixture.h"

namespace corvane {
namespace {

using namespace whole_scan;

TEST_F(WholeScan, ScanOfThisComputerReadsTheKnownFolders) {
    const fs::path home = drive.path() / "Users" / "alice";
    test::ScopedEnv local("LOCALAPPDATA", path_bytes(home / "AppData" / "Local"));
    test::ScopedEnv roaming("APPDATA", path_bytes(home / "AppData" / "Roaming"));
    test::ScopedEnv profile("USERPROFILE", path_bytes(home));
    Collected got = run_scan(std::nullopt);
    ASSERT_TRUE(got.done);
    ASSERT_EQ(got.profiles.size(), 2u);
    EXPECT_EQ(got.profiles[0].browser, "Chrome");
    // Joined from the variables with the system's separator.
    EXPECT_EQ(got.profiles[0].path.lexically_normal(), chrome.lexically_normal());
    EXPECT_EQ(got.profiles[1].browser, "Firefox");
    EXPECT_EQ(got.profiles[1].family, BrowserFamily::Firefox);
    EXPECT_EQ(got.profiles[1].path.lexically_normal(), firefox.lexically_normal());
    ASSERT_EQ(got.data.size(), 2u);
    EXPECT_EQ(got.data[0].artifacts.history.size(), test::CHROMIUM_PROFILE_COUNTS.history);
    EXPECT_EQ(got.data[1].artifacts.history.size(), test::FIREFOX_PROFILE_COUNTS.history);
    EXPECT_EQ(test::folder_names(tmp.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace corvane
