// Folder listings and file tests of the platform layer, on every system
// (links, pipes and raw name bytes: files_posix_test.cpp).
#include "platform/files.h"

#include <algorithm>

#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// The names in the order the system's own listing (readdir, FindNextFileW)
// gives them, which the standard library's iterator passes on unchanged.
std::vector<std::string> system_names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(path_bytes(e.path().filename()));
    return names;
}

TEST(Files, ListingKeepsTheSystemsOrder) {
    TempTree t;
    for (const char* name : {"m", "b", "z", "a", "Default", "Profile 3", "q"})
        t.dir(fs::path("top") / name);
    auto entries = list_folder(t / "top");
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    for (const FolderEntry& e : *entries) names.push_back(path_bytes(e.name));
    EXPECT_EQ(names, system_names(t / "top"));
}

TEST(Files, ListingThatCannotBeOpenedIsNone) {
    TempTree t;
    t.file("plain");
    EXPECT_FALSE(list_folder(t / "missing"));
    EXPECT_FALSE(list_folder(t / "plain"));
    EXPECT_FALSE(list_folder(""));
    auto empty = list_folder(t.dir("empty"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace corvane
