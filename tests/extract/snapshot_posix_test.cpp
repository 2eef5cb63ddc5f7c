// Temporary copies on POSIX: owner-only modes, holes kept, the system's
// failure texts for links and pipes, and what another user cannot do.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "extract/snapshot.h"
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

// Tests copy_to_temp on POSIX through a fixture that writes a pretend History file under
// profile_dir_ before each test, as the source. A successful copy and its companions -wal, -shm
// and -journal must be regular files of mode 0600, and a sparse source must keep its holes in the
// copy. Each failure reads "copy <source>: <system cause>" and leaves tmp_dir_ empty. The last
// test runs two copies as an unprivileged user and is skipped when switching user is not possible.
class SnapshotPosixTest : public ProfileTest {
  protected:
    fs::path source_ = profile_dir_ / "History";
    void SetUp() override { write_file(source_, "SQLite format 3\0 pretend contents"); }
};

TEST_F(SnapshotPosixTest, CopyAndItsCompanionsAreOwnerOnly) {
    auto copy = copy_to_temp(source_);
    ASSERT_TRUE(copy) << copy.error();
    struct stat st;
    ASSERT_EQ(::stat(copy->path().c_str(), &st), 0);
    // Masking with 07777 keeps the setuid, setgid and sticky bits along with the permissions, so
    // those must be clear too.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path companion = copy->path();
        companion += suffix;
        // lstat, not stat, so a symbolic link at the companion's name fails S_ISREG instead of
        // being followed.
        ASSERT_EQ(::lstat(companion.c_str(), &st), 0) << suffix;
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}

TEST_F(SnapshotPosixTest, HolesOfASparseSourceStayHoles) {
    // A History that claims a gigabyte and holds a few pages, in the middle
    // and at the very end.
    constexpr std::uint64_t kGiB = 1ull << 30;
    const std::string page = test::random_bytes(4096);
    const std::vector<std::uint64_t> offsets = {0, 4096, 300ull << 20, kGiB - 4096};
    test::make_sparse_file(source_, kGiB, offsets, page);
    struct stat st;
    ASSERT_EQ(::stat(source_.c_str(), &st), 0);
    // st_blocks counts 512-byte units; the four pages hold 16 KiB of data, so more than 64 MiB
    // allocated means the file system stored the whole gigabyte.
    if (st.st_blocks * 512 > (64 << 20)) GTEST_SKIP() << "this file system makes no holes";

    auto copy = copy_to_temp(source_);
    ASSERT_TRUE(copy) << copy.error();
    struct stat copied;
    ASSERT_EQ(::stat(copy->path().c_str(), &copied), 0);
    EXPECT_EQ(copied.st_size, static_cast<off_t>(kGiB));
    // The copy may use up to 64 more blocks, 32 KiB, than the source; a copy that wrote out the
    // zeros would take about a gigabyte.
    EXPECT_LE(copied.st_blocks, st.st_blocks + 64) << "the copy filled the holes";

    int fd = ::open(copy->path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string got(4096, '\0');
    for (std::uint64_t at : offsets) {
        SCOPED_TRACE(at);
        // The last offset, kGiB - 4096, is the final page, so the end of the file is data and not
        // a trailing hole.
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

TEST_F(SnapshotPosixTest, FailuresNameTheSourceAndLeaveNothing) {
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
        // After a failed copy not even the run folder may be left behind.
        EXPECT_TRUE(folder_names(tmp_dir_).empty());
    }
}

TEST_F(SnapshotPosixTest, UnreadableSourceOrUnwritableFolder) {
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
        // TMPDIR changes only after the first copy, so the locked source is tried against the
        // usual folder and only the second copy meets the read-only one.
        test::ScopedEnv tmpdir("TMPDIR", read_only_tmp.string());
        auto unwritable = copy_to_temp(source_);
        return (unreadable ? "copied" : unreadable.error()) + "\n" +
               (unwritable ? "copied" : unwritable.error());
    });
    if (!result) GTEST_SKIP() << "cannot switch to an unprivileged user";
    // Both failures carry the system's permission cause after the source's name, even the second,
    // where it is the temporary folder that cannot be written.
    EXPECT_EQ(*result, "copy " + locked.string() + ": Permission denied\n" + "copy " +
                           source_.string() + ": Permission denied");
    EXPECT_TRUE(folder_names(tmp_dir_).empty());
    EXPECT_TRUE(folder_names(read_only_tmp).empty());
}

}  // namespace
}  // namespace corvane
