// Files that claim far more than they hold (sparse files, which only POSIX
// makes here): the work a query may take and the JSON files read follow what
// the files hold, not what they claim.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

#include "extract/profile_reader.h"
#include "support/hostile_fixtures.h"
#include "support/profile_test.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::write_file;

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

bool makes_holes(const fs::path& file) {
    struct stat st;
    return ::stat(file.c_str(), &st) == 0 &&
           static_cast<std::uint64_t>(st.st_blocks) * 512 < (64u << 20);
}

using HostilePosixTest = ProfileTest;

TEST_F(HostilePosixTest, JsonFilesClaimingGigabytesAreRefusedByName) {
    for (const char* name : {"Bookmarks", "Preferences", "extensions.json"}) {
        test::make_sparse_file(profile_dir_ / name, 4 * kGiB, {0}, "{\"roots\": {}}");
        ASSERT_TRUE(makes_holes(profile_dir_ / name)) << "this file system makes no holes";
    }
    const std::string tail =
        ": the file holds 4294967296 bytes, more than the 134217728 bytes "
        "a browser's JSON file is read up to";
    const ProfileArtifacts chromium = extract_profile(profile(BrowserFamily::Chromium));
    ASSERT_EQ(chromium.warnings.size(), 3u) << ::testing::PrintToString(chromium.warnings);
    EXPECT_EQ(chromium.warnings[1],
              "bookmarks: read " + (profile_dir_ / "Bookmarks").string() + tail);
    EXPECT_EQ(chromium.warnings[2], "extensions: read Preferences" + tail);
    const ProfileArtifacts firefox = extract_profile(profile(BrowserFamily::Firefox, "Firefox"));
    ASSERT_EQ(firefox.warnings.size(), 2u) << ::testing::PrintToString(firefox.warnings);
    EXPECT_EQ(firefox.warnings[1], "extensions: read extensions.json" + tail);
}

}  // namespace
}  // namespace corvane
