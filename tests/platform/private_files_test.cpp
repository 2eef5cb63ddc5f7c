// Replacement by rename, appends and write checks, on every system (owner-
// only folders and files by mode bits, and the missing trust check:
// private_files_posix_test.cpp).
#include "platform/private_files.h"

#include <algorithm>

#include "platform/files.h"
#include "support/fixtures.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// Names come back sorted, so listings compare whatever order the folder yields them in.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(path_bytes(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFile, WholeOrNotAtAll) {
    TempTree t;
    write_file(t / "settings.ini", "old\n");
    ASSERT_TRUE(replace_file(t / "settings.ini", "new\n"));
    EXPECT_EQ(read_file(t / "settings.ini"), "new\n");
    // The folder holds only settings.ini after the replacement, so no temporary file is left
    // behind.
    EXPECT_EQ(names_in(t.path()), std::vector<std::string>{"settings.ini"});

    // A folder named settings.ini makes the replacement fail at the end.
    t.dir("taken/settings.ini");
    auto failed = replace_file(t / "taken" / "settings.ini", "x");
    EXPECT_FALSE(failed);
    // After that failure no stray temporary file sits beside the folder.
    EXPECT_EQ(names_in(t / "taken"), std::vector<std::string>{"settings.ini"});
    // A missing parent folder is a failure and is not created.
    EXPECT_FALSE(replace_file(t / "missing" / "settings.ini", "x"));
}

TEST(AppendToFile, AddsAtTheEnd) {
    TempTree t;
    ASSERT_TRUE(append_to_file(t / "log", "one\n"));
    ASSERT_TRUE(append_to_file(t / "log", "two\n"));
    EXPECT_EQ(read_file(t / "log"), "one\ntwo\n");
    // Appending needs the folder to exist; it does not create one.
    EXPECT_FALSE(append_to_file(t / "missing" / "log", "x"));
}

TEST(FolderWritable, ProbeLeavesNothing) {
    TempTree t;
    EXPECT_TRUE(check_folder_writable(t.path()));
    // The writability probe must remove whatever it made, leaving the folder empty.
    EXPECT_TRUE(fs::is_empty(t.path()));
    EXPECT_FALSE(check_folder_writable(t / "missing"));
}

}  // namespace
}  // namespace corvane
