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
    ASSERT_NO_FATAL_FAILURE(expect_chrome_then_firefox_read(got));
    // Joined from the variables with the system's separator.
    EXPECT_EQ(got.profiles[0].path.lexically_normal(), chrome.lexically_normal());
    EXPECT_EQ(got.profiles[1].path.lexically_normal(), firefox.lexically_normal());
}

}  // namespace
}  // namespace corvane
