// Private folders and files by POSIX mode bits and owners, a folder no one
// may write, and the trust verification that this system does not have.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/private_files.h"
#include "platform/trust.h"
#include "support/fixtures.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// Keeps only the permission and special bits, and gives 0 when lstat fails; lstat reports a link's
// own mode, not its target's.
unsigned mode_of(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(PrivateFolder, MadeOrNarrowedOrRefused) {
    TempTree t;
    // The missing parents a and b are made along the way.
    ASSERT_TRUE(ensure_private_folder(t / "a" / "b" / "update"));
    EXPECT_EQ(mode_of(t / "a" / "b" / "update"), 0700u);

    fs::create_directory(t / "wide");
    fs::permissions(t / "wide", fs::perms(0755));
    // An existing 0755 folder of the test user is narrowed to 0700 rather than refused.
    ASSERT_TRUE(ensure_private_folder(t / "wide"));
    EXPECT_EQ(mode_of(t / "wide"), 0700u);

    t.dir("target");
    t.link("link", t / "target");
    auto link = ensure_private_folder(t / "link");
    ASSERT_FALSE(link);
    // A link is refused before any creation is tried, so create_failed stays false.
    EXPECT_FALSE(link.error().create_failed);
    EXPECT_EQ(link.error().message, (t / "link").string() + " is a symbolic link");
    // The target must keep the root's mode; a chmod that followed the link would have left it at
    // 0700.
    EXPECT_EQ(mode_of(t / "target"), mode_of(t.path())) << "the link's target is untouched";

    t.dir("open");
    fs::permissions(t / "open", fs::perms(0770));
    // Group-writable 0770 is refused, unlike 0755 above, which is narrowed.
    auto open = ensure_private_folder(t / "open");
    ASSERT_FALSE(open);
    EXPECT_EQ(open.error().message, (t / "open").string() + " is writable by other users");

    t.file("plain");
    auto plain = ensure_private_folder(t / "plain");
    ASSERT_FALSE(plain);
    EXPECT_EQ(plain.error().message, (t / "plain").string() + " is not a folder");

    // Nothing can be made below a regular file, so the failure is flagged as create_failed.
    auto blocked = ensure_private_folder(t / "plain" / "below");
    ASSERT_FALSE(blocked);
    EXPECT_TRUE(blocked.error().create_failed);

    // Only root can chown a folder to nobody, so this case runs only as root.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        t.dir("theirs");
        fs::permissions(t / "theirs", fs::perms(0700));
        ASSERT_EQ(::chown((t / "theirs").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        auto theirs = ensure_private_folder(t / "theirs");
        ASSERT_FALSE(theirs);
        EXPECT_EQ(theirs.error().message, (t / "theirs").string() + " belongs to another user");
    }
}

TEST(NewPrivateFile, OwnerOnlyAndNeverThroughAnExistingName) {
    TempTree t;
    ASSERT_TRUE(write_new_private_file(t / "body.json", "{\"a\":1}"));
    EXPECT_EQ(read_file(t / "body.json"), "{\"a\":1}");
    EXPECT_EQ(mode_of(t / "body.json"), 0600u);

    // A second write to a taken name fails with created false, and the first content is kept.
    auto again = write_new_private_file(t / "body.json", "other");
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().name_taken);
    EXPECT_FALSE(again.error().created);
    EXPECT_EQ(read_file(t / "body.json"), "{\"a\":1}");

    // The link points at a name that does not exist yet, and the link's name still counts as
    // taken.
    t.link("planted", t / "elsewhere");
    auto planted = write_new_private_file(t / "planted", "x");
    ASSERT_FALSE(planted);
    EXPECT_TRUE(planted.error().name_taken);
    EXPECT_FALSE(fs::exists(t / "elsewhere")) << "a dangling link is not followed";
}

TEST(FolderWritable, AFolderNoOneMayWriteFails) {
    // Nobody, root included, creates files in /proc.
    auto proc = check_folder_writable("/proc");
    ASSERT_FALSE(proc);
    // Only a non-empty error text is required, not its wording.
    EXPECT_FALSE(proc.error().empty());
}

TEST(Trust, ThisSystemVerifiesNoExecutable) {
    TempTree t;
    // t.file returns the new file's path; the check must fail and mention the signature check.
    auto own = verify_same_publisher(t.file("download.exe"));
    ASSERT_FALSE(own);
    EXPECT_NE(own.error().find("signature check"), std::string::npos) << own.error();
}

}  // namespace
}  // namespace corvane
