// Files that claim far more than they hold (sparse files, which only POSIX
// makes here): the work a query may take and the JSON files read follow what
// the files hold, not what they claim.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>

#include "extract/profile_reader.h"
#include "extract/sqlite_query.h"
#include "support/hostile_fixtures.h"
#include "support/profile_test.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::write_file;

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

std::uint64_t held_bytes(const fs::path& db_path) {
    auto db = open_readonly(db_path);
    EXPECT_TRUE(db) << db.error();
    return db ? held_database_bytes(db->get()) : 0;
}

bool makes_holes(const fs::path& file) {
    struct stat st;
    return ::stat(file.c_str(), &st) == 0 &&
           static_cast<std::uint64_t>(st.st_blocks) * 512 < (64u << 20);
}

using HostilePosixTest = ProfileTest;

TEST_F(HostilePosixTest, TheWorkBudgetFollowsWhatTheDatabaseHolds) {
    const fs::path places = profile_dir_ / "places.sqlite";
    test::make_firefox_places(places, "INSERT INTO moz_places(id, url) VALUES (1, 'https://a/');");
    const std::uint64_t dense = fs::file_size(places);
    EXPECT_EQ(held_bytes(places), dense);
    // The same file claiming 100 GiB: its header still counts its pages.
    fs::resize_file(places, 100 * kGiB);
    if (!makes_holes(places)) GTEST_SKIP() << "this file system makes no holes";
    EXPECT_EQ(held_bytes(places), dense);
    // With a header whose page count is not to be trusted (SQLite then
    // counts the file's size), the space the data takes decides.
    std::string header = test::read_file(places).substr(0, 100);
    header[95] = static_cast<char>(header[95] ^ 1);  // "version valid for" no longer matches
    {
        std::FILE* f = std::fopen(places.c_str(), "r+b");
        ASSERT_TRUE(f);
        std::fwrite(header.data(), 1, header.size(), f);
        std::fclose(f);
    }
    EXPECT_LE(held_bytes(places), dense + (1u << 20)) << "not the 100 GiB it claims";
}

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
