// A scan of this computer on Linux: the browsers' folders in a Linux home.
#include <gtest/gtest.h>

#include "whole_scan_fixture.h"

namespace corvane {
namespace {

using namespace whole_scan;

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
    ASSERT_NO_FATAL_FAILURE(expect_chrome_then_firefox_read(got));
    EXPECT_EQ(got.profiles[0].path, chrome_here);
    EXPECT_EQ(got.profiles[1].path, firefox_here);
}

}  // namespace
}  // namespace corvane
