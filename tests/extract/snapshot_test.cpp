// Temporary copies: names, exclusive creation, cleanup, failures (modes,
// holes, links, pipes and other users: snapshot_posix_test.cpp).
#include "extract/snapshot.h"

#include <gtest/gtest.h>

#include <chrono>

#include "extract/sqlite_query.h"
#include "platform/files.h"
#include "platform/run_folder.h"
#include "support/hostile_fixtures.h"
#include "support/profile_test.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::folder_names;
using test::read_file;
using test::write_file;

class SnapshotTest : public ProfileTest {
  protected:
    fs::path source_ = profile_dir_ / "History";
    void SetUp() override { write_file(source_, "SQLite format 3\0 pretend contents"); }
};

std::uint64_t clock_ns() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

TEST_F(SnapshotTest, CopyIsPrivateNamedByTheClockAndGoneWithItsOwner) {
    const std::uint64_t before = clock_ns();
    auto copy = copy_to_temp(source_);
    const std::uint64_t after = clock_ns();
    ASSERT_TRUE(copy) << copy.error();
    // In this run's own folder of the temporary folder (platform/run_folder.h).
    const fs::path run = copy->path().parent_path();
    EXPECT_EQ(run.parent_path(), tmp_dir_);
    EXPECT_TRUE(is_run_folder_name(run.filename())) << run;

    std::string name = path_bytes(copy->path().filename());
    ASSERT_TRUE(name.starts_with("corvane-bv-") && name.ends_with(".sqlite")) << name;
    std::string digits = name.substr(11, name.size() - 11 - 7);
    ASSERT_FALSE(digits.empty());
    ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << name;
    std::uint64_t stamp = std::stoull(digits);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);

    EXPECT_EQ(read_file(copy->path()), read_file(source_));
    // The companion names are held by empty files of ours.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path companion = copy->path();
        companion += suffix;
        EXPECT_EQ(fs::symlink_status(companion).type(), fs::file_type::regular) << suffix;
        EXPECT_EQ(fs::file_size(companion), 0u) << suffix;
    }

    auto second = copy_to_temp(source_);
    ASSERT_TRUE(second) << second.error();
    EXPECT_NE(second->path(), copy->path());

    TempCopy moved = std::move(*copy);
    { TempCopy gone = std::move(*second); }
    EXPECT_EQ(folder_names(run).size(), 5u)
        << "one copy and its three companions remain, beside the run's lock";
    EXPECT_EQ(read_file(moved.path()), read_file(source_));
}

TEST_F(SnapshotTest, TheLogIsCopiedBesideTheCopyTheIndexIsNot) {
    // SQLite rebuilds the shared-memory index from the log; the source's
    // own index is never read.
    write_file(profile_dir_ / "History-wal", "wal bytes");
    write_file(profile_dir_ / "History-shm", "shm bytes");
    auto copy = copy_to_temp(source_);
    ASSERT_TRUE(copy) << copy.error();
    auto companion = [&](const char* suffix) {
        fs::path p = copy->path();
        p += suffix;
        return read_file(p);
    };
    EXPECT_EQ(companion("-wal"), "wal bytes");
    EXPECT_EQ(companion("-shm"), "");
    EXPECT_EQ(companion("-journal"), "") << "the source has none";
}

TEST_F(SnapshotTest, NamesTakenByOthersAreNeverUsed) {
    constexpr std::uint64_t stamp = 1'700'000'000'000'000'000;
    auto name = [&](std::uint64_t n, const char* suffix = "") {
        fs::path p = tmp_dir_ / snapshot_file_name(n);
        p += suffix;
        return p;
    };
    // Planted by someone else: the copy itself, each of its companions, and a
    // dangling link that would create a file elsewhere if it were followed.
    write_file(name(stamp), "planted main");
    write_file(name(stamp + 1, "-wal"), "planted wal frames");
    write_file(name(stamp + 2, "-shm"), "planted shm");
    write_file(name(stamp + 3, "-journal"), "planted journal");
    std::error_code no_link;
    fs::create_symlink(work_.path() / "elsewhere", name(stamp + 4), no_link);
    if (no_link) write_file(name(stamp + 4), "planted in place of a link");
    // The folder itself changes as copies come and go; its entries must not.
    auto entries = [&] {
        auto state = test::snapshot_tree(tmp_dir_);
        state.erase(path_bytes(tmp_dir_));
        return state;
    };
    auto planted = entries();

    {
        auto copy = copy_to_temp_in(source_, tmp_dir_, stamp);
        ASSERT_TRUE(copy) << copy.error();
        EXPECT_EQ(copy->path(), name(stamp + 5));
        EXPECT_EQ(read_file(copy->path()), read_file(source_));
    }
    EXPECT_EQ(test::tree_differences(planted, entries()), "");
    EXPECT_FALSE(fs::exists(work_.path() / "elsewhere"));
    fs::remove_all(tmp_dir_);
    fs::create_directory(tmp_dir_);
    if (no_link) GTEST_SKIP() << "Wine cannot show a planted symbolic link (the rest held)";
}

TEST_F(SnapshotTest, NoUsableTemporaryFolder) {
    test::ScopedTempFolder tmpdir(work_.path() / "no-such-folder");
    auto copy = copy_to_temp(source_);
    ASSERT_FALSE(copy);
    EXPECT_TRUE(copy.error().starts_with("copy " + path_bytes(source_) + ": ")) << copy.error();
}

// The causes are the system's own texts (snapshot_posix_test.cpp has the
// POSIX ones); on every system they follow the source's name.
TEST_F(SnapshotTest, FailuresNameTheSource) {
    fs::create_directory(profile_dir_ / "folder");
    for (const fs::path& source : {profile_dir_ / "nothing", profile_dir_ / "folder"}) {
        SCOPED_TRACE(path_bytes(source));
        auto copy = copy_to_temp(source);
        ASSERT_FALSE(copy);
        const std::string prefix = "copy " + path_bytes(source) + ": ";
        EXPECT_TRUE(copy.error().starts_with(prefix)) << copy.error();
        EXPECT_GT(copy.error().size(), prefix.size()) << "a cause follows";
        EXPECT_TRUE(folder_names(tmp_dir_).empty());
    }
}

}  // namespace
}  // namespace corvane
