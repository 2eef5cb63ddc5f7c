// The JSON reader's file reads on POSIX: links, pipes and devices.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "extract/json_file.h"
#include "support/profile_test.h"

namespace corvane {
namespace {

TEST(ReadUtf8File, OnlyARegularFileOfThatNameIsRead) {
    // Each is told from the opened file itself, never by a look at the name
    // before opening it; a pipe without a writer must not hold the open.
    // Folders and missing names: json_test.cpp.
    test::TempTree dir;
    auto file = dir.path() / "file";
    test::write_file(file, "x");
    std::filesystem::create_symlink(file, dir.path() / "link");
    std::filesystem::create_symlink(dir.path() / "gone", dir.path() / "dangling");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(read_utf8_file(file), std::string("x"));
    struct Case {
        const char* name;
        FileReadProblem problem;
    } cases[] = {
        {"link", FileReadProblem::Link},
        {"dangling", FileReadProblem::Link},
        {"fifo", FileReadProblem::NotRegular},
        {"/dev/null", FileReadProblem::NotRegular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = read_utf8_file(dir.path() / c.name);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().problem, c.problem) << read.error().message;
        EXPECT_FALSE(read.error().message.empty());
    }
}

}  // namespace
}  // namespace corvane
