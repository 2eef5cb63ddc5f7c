// Files that claim far more than they hold (sparse files, which only POSIX
// makes here): the work a query may take and the JSON files read follow what
// the files hold, not what they claim.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

#include "extract/profile_reader.h"
#include "extract/snapshot.h"
#include "extract/sqlite_query.h"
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

// The bookmark join of this file takes work quadratic in its rows. The work a
// query may take follows what the database holds, so the copy of a file
// that claims 100 GiB through a hole at its end stops where the dense file
// does; measured by the claimed size, the join would run for hours.
TEST_F(HostilePosixTest, AQuadraticJoinInAFileClaimingGigabytesStopsAsTheDenseFileDoes) {
    constexpr int kRows = 10000;
    const fs::path places = profile_dir_ / "places.sqlite";
    test::make_quadratic_firefox_places(places, kRows);
    const std::uint64_t dense_bytes = fs::file_size(places);
    const ProfileArtifacts dense = extract_profile(profile(BrowserFamily::Firefox, "Firefox"));
    ASSERT_EQ(dense.warnings.size(), 1u) << ::testing::PrintToString(dense.warnings);
    EXPECT_TRUE(dense.warnings[0].starts_with("bookmarks: read stopped after "));
    EXPECT_TRUE(dense.warnings[0].ends_with(kWorkLimitText)) << dense.warnings[0];
    EXPECT_LT(dense.bookmarks.size(), static_cast<std::size_t>(kRows) / 2);

    fs::remove(places);
    test::make_quadratic_firefox_places(places, kRows, 100 * kGiB);
    ASSERT_EQ(fs::file_size(places), 100 * kGiB);
    ASSERT_TRUE(makes_holes(places)) << "this file system makes no holes";
    {
        // Checked before the whole read, which would not end if this failed.
        auto copy = copy_to_temp(places);
        ASSERT_TRUE(copy) << copy.error();
        ASSERT_EQ(fs::file_size(copy->path()), 100 * kGiB);
        auto db = open_readonly(copy->path());
        ASSERT_TRUE(db) << db.error();
        ASSERT_LE(held_database_bytes(db->get()), dense_bytes);
    }
    const ProfileArtifacts sparse = extract_profile(profile(BrowserFamily::Firefox, "Firefox"));
    EXPECT_EQ(sparse.warnings, dense.warnings);
    EXPECT_EQ(sparse.bookmarks.size(), dense.bookmarks.size());
}

}  // namespace
}  // namespace corvane
