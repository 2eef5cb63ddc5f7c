// Temporary copies: names, privacy, exclusive creation, cleanup, failures.
#include "extract/snapshot.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "extract/sqlite_query.h"
#include "support/child_run_posix.h"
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
    EXPECT_EQ(copy->path().parent_path(), tmp_dir_);

    std::string name = copy->path().filename().string();
    ASSERT_TRUE(name.starts_with("corvane-bv-") && name.ends_with(".sqlite")) << name;
    std::string digits = name.substr(11, name.size() - 11 - 7);
    ASSERT_FALSE(digits.empty());
    ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << name;
    std::uint64_t stamp = std::stoull(digits);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);

    EXPECT_EQ(read_file(copy->path()), read_file(source_));
    struct stat st;
    ASSERT_EQ(::stat(copy->path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // The companion names are held by empty private files of ours.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path companion = copy->path();
        companion += suffix;
        ASSERT_EQ(::lstat(companion.c_str(), &st), 0) << suffix;
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }

    auto second = copy_to_temp(source_);
    ASSERT_TRUE(second) << second.error();
    EXPECT_NE(second->path(), copy->path());

    TempCopy moved = std::move(*copy);
    { TempCopy gone = std::move(*second); }
    EXPECT_EQ(folder_names(tmp_dir_).size(), 4u) << "one copy and its three companions remain";
    EXPECT_EQ(read_file(moved.path()), read_file(source_));
}

TEST_F(SnapshotTest, OnlyTheMainFileIsCopied) {
    write_file(profile_dir_ / "History-journal", "journal bytes");
    write_file(profile_dir_ / "History-wal", "wal bytes");
    auto copy = copy_to_temp(source_);
    ASSERT_TRUE(copy) << copy.error();
    for (const char* suffix : {"-wal", "-journal"}) {
        fs::path companion = copy->path();
        companion += suffix;
        EXPECT_EQ(fs::file_size(companion), 0u) << suffix;
    }
}

TEST_F(SnapshotTest, HolesOfASparseSourceStayHoles) {
    // A History that claims a gigabyte and holds a few pages, in the middle
    // and at the very end.
    constexpr std::uint64_t kGiB = 1ull << 30;
    const std::string page = test::random_bytes(4096);
    const std::vector<std::uint64_t> offsets = {0, 4096, 300ull << 20, kGiB - 4096};
    test::make_sparse_file(source_, kGiB, offsets, page);
    struct stat st;
    ASSERT_EQ(::stat(source_.c_str(), &st), 0);
    if (st.st_blocks * 512 > (64 << 20)) GTEST_SKIP() << "this file system makes no holes";

    auto copy = copy_to_temp(source_);
    ASSERT_TRUE(copy) << copy.error();
    struct stat copied;
    ASSERT_EQ(::stat(copy->path().c_str(), &copied), 0);
    EXPECT_EQ(copied.st_size, static_cast<off_t>(kGiB));
    EXPECT_LE(copied.st_blocks, st.st_blocks + 64) << "the copy filled the holes";

    int fd = ::open(copy->path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string got(4096, '\0');
    for (std::uint64_t at : offsets) {
        SCOPED_TRACE(at);
        ASSERT_EQ(::pread(fd, got.data(), got.size(), static_cast<off_t>(at)), 4096);
        EXPECT_EQ(got, page);
    }
    // Between the data the copy reads zeros, as the source does.
    for (std::uint64_t at : std::vector<std::uint64_t>{8192, 200ull << 20, kGiB - 8192}) {
        ASSERT_EQ(::pread(fd, got.data(), got.size(), static_cast<off_t>(at)), 4096);
        EXPECT_EQ(got, std::string(4096, '\0'));
    }
    ::close(fd);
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
    fs::create_symlink(work_.path() / "elsewhere", name(stamp + 4));
    // The folder itself changes as copies come and go; its entries must not.
    auto entries = [&] {
        auto state = test::snapshot_tree(tmp_dir_);
        state.erase(tmp_dir_.string());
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
}

TEST_F(SnapshotTest, FailuresNameTheSourceAndLeaveNothing) {
    fs::create_directory(profile_dir_ / "folder");
    fs::create_symlink(source_, profile_dir_ / "link");
    ASSERT_EQ(::mkfifo((profile_dir_ / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* what;
        fs::path source;
        std::string cause;
    } cases[] = {
        {"missing", profile_dir_ / "nothing", "No such file or directory"},
        {"a folder", profile_dir_ / "folder", "Is a directory"},
        {"a symbolic link", profile_dir_ / "link", "Is a symbolic link (not followed)"},
        {"a pipe, which must not hang the copy", profile_dir_ / "pipe", "Not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto copy = copy_to_temp(c.source);
        ASSERT_FALSE(copy);
        EXPECT_EQ(copy.error(), "copy " + c.source.string() + ": " + c.cause);
        EXPECT_TRUE(folder_names(tmp_dir_).empty());
    }
}

TEST_F(SnapshotTest, NoUsableTemporaryFolder) {
    test::ScopedEnv tmpdir("TMPDIR", (work_.path() / "no-such-folder").string());
    auto copy = copy_to_temp(source_);
    ASSERT_FALSE(copy);
    EXPECT_TRUE(copy.error().starts_with("copy " + source_.string() + ": ")) << copy.error();
}

TEST_F(SnapshotTest, UnreadableSourceOrUnwritableFolder) {
    open_folders_to_everyone();
    fs::path locked = profile_dir_ / "Locked";
    write_file(locked, "secret");
    fs::permissions(locked, fs::perms::none);
    fs::path read_only_tmp = work_.path() / "read-only-tmp";
    fs::create_directory(read_only_tmp);
    fs::permissions(read_only_tmp, fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    auto result = test::run_unprivileged([&] {
        auto unreadable = copy_to_temp(locked);
        test::ScopedEnv tmpdir("TMPDIR", read_only_tmp.string());
        auto unwritable = copy_to_temp(source_);
        return (unreadable ? "copied" : unreadable.error()) + "\n" +
               (unwritable ? "copied" : unwritable.error());
    });
    if (!result) GTEST_SKIP() << "cannot switch to an unprivileged user";
    EXPECT_EQ(*result, "copy " + locked.string() + ": Permission denied\n" + "copy " +
                           source_.string() + ": Permission denied");
    EXPECT_TRUE(folder_names(tmp_dir_).empty());
    EXPECT_TRUE(folder_names(read_only_tmp).empty());
}

}  // namespace
}  // namespace corvane
