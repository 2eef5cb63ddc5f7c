// The CSV export where the home folder falls back to HOME, environment
// values are bytes, folders carry mode bits and a child process can run
// with lowered limits or without special rights.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "export_fixture.h"
#include "support/child_run_posix.h"

namespace corvane {

// The POSIX text for the error raised when the export's target is a folder. The shared test
// AFolderInTheWayIsLeftAlone builds its expected status from this.
std::string folder_in_the_way_cause() { return "Is a directory"; }

namespace {

// With USERPROFILE unset, HOME stands in as the home folder, and the file goes into its Documents
// folder.
TEST_F(ExportTest, FallsBackToHomeWithoutUserprofile) {
    test::ScopedEnv no_profile("USERPROFILE", std::nullopt);
    test::ScopedEnv home_var("HOME", home().string());
    EXPECT_EQ(export_path("x.csv"), docs() / "x.csv");
}

// A USERPROFILE that is not valid UTF-8 replaces the earlier status with one that names the
// variable, and no folder is created.
TEST_F(ExportTest, ReportsAUserprofileThatIsNotUtf8) {
    test::ScopedEnv no_home("HOME", std::nullopt);
    test::ScopedEnv profile("USERPROFILE", (tree_ / "bad\xff\xfe").string());
    show_history({visit("a")});
    app_.status = "Exported 1 URLs to /earlier/corvane-browser-history.csv";
    export_csv(app_);
    EXPECT_EQ(app_.status, "Could not write CSV: USERPROFILE is not valid Unicode");
    EXPECT_TRUE(test::folder_names(tree_.root()).empty()) << "nothing was made";
}

TEST_F(ReplaceTest, AReadOnlyFolderKeepsTheOldFile) {
    // Runs in a child as an unprivileged user, because a root process could still write into a
    // read-only folder.
    ASSERT_EQ(::chmod(docs().c_str(), 0555), 0);
    const std::optional<std::string> status =
        test::run_in_child(test::ChildRights::Unprivileged, [this] {
            export_csv(app_);
            return app_.status;
        });
    ::chmod(docs().c_str(), 0755);
    if (!status) GTEST_SKIP() << "no unprivileged user to run as";
    EXPECT_EQ(*status, "Could not write CSV: Permission denied");
    expect_old_file_alone();
}
TEST_F(ReplaceTest, AWriteThatFailsPartWayKeepsTheOldFile) {
    const std::optional<std::string> status = test::run_in_child(test::ChildRights::Same, [this] {
        // The file size limit makes the write fail after its first 4 KiB.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
        export_csv(app_);
        return app_.status;
    });
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, "Could not write CSV: File too large");
    expect_old_file_alone();
}
// The replacement keeps the old file's 0640 mode. The folder listing shows that no temporary file
// was left beside it.
TEST_F(ReplaceTest, ASuccessfulExportKeepsThePermissions) {
    ASSERT_EQ(::chmod((docs() / FILE).c_str(), 0640), 0);
    export_csv(app_);
    EXPECT_EQ(app_.status, "Exported 2000 URLs to " + (docs() / FILE).string());
    struct stat st {};
    ASSERT_EQ(::stat((docs() / FILE).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(file_text(FILE), OLD);
    EXPECT_EQ(docs_names(), std::vector<std::string>{FILE});
}

}  // namespace
}  // namespace corvane
