// Folder listings and file tests of the platform layer: links, pipes and
// names that are no text, which exist as such on POSIX only.
#include <sys/stat.h>

#include <cstring>
#include <map>

#include "platform/files.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

std::map<std::string, FolderEntry> by_name(const std::vector<FolderEntry>& entries) {
    std::map<std::string, FolderEntry> m;
    for (const FolderEntry& e : entries) m[e.name.native()] = e;
    return m;
}

TEST(Files, ListingTellsFoldersLinksAndFiles) {
    TempTree t;
    t.dir("top/sub");
    t.file("top/plain");
    t.dir("elsewhere");
    t.link("top/to_folder", t / "elsewhere");
    t.link("top/to_file", t / "top/plain");
    t.link("top/dangling", t / "missing");
    ASSERT_EQ(::mkfifo((t / "top/pipe").c_str(), 0600), 0);

    auto entries = list_folder(t / "top");
    ASSERT_TRUE(entries);
    auto m = by_name(*entries);
    ASSERT_EQ(m.size(), 6u);
    EXPECT_TRUE(m["sub"].is_folder);
    EXPECT_FALSE(m["sub"].is_link);
    EXPECT_FALSE(m["plain"].is_folder);
    EXPECT_FALSE(m["plain"].is_link);
    // A link to a folder is a link, not a folder: listings never look through links.
    EXPECT_FALSE(m["to_folder"].is_folder);
    EXPECT_TRUE(m["to_folder"].is_link);
    EXPECT_TRUE(m["to_file"].is_link);
    EXPECT_TRUE(m["dangling"].is_link);
    EXPECT_FALSE(m["pipe"].is_folder);
    EXPECT_FALSE(m["pipe"].is_link);
}

TEST(Files, ListingFollowsALinkToTheListedFolder) {
    TempTree t;
    t.file("real/x");
    t.link("alias", t / "real");
    auto entries = list_folder(t / "alias");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].name, "x");
}

TEST(Files, NamesKeepTheirBytes) {
    TempTree t;
    const std::string odd = "bad\xff\xfe name";
    t.dir(fs::path("top") / odd);
    auto entries = list_folder(t / "top");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].name.native(), odd);
    EXPECT_TRUE((*entries)[0].is_folder);
}

TEST(Files, FolderAndFileTestsFollowLinks) {
    TempTree t;
    t.dir("folder");
    t.file("file");
    t.link("link_folder", t / "folder");
    t.link("link_file", t / "file");
    t.link("dangling", t / "missing");
    ASSERT_EQ(::mkfifo((t / "pipe").c_str(), 0600), 0);

    EXPECT_TRUE(is_folder(t / "folder"));
    EXPECT_TRUE(is_folder(t / "link_folder"));
    EXPECT_FALSE(is_folder(t / "file"));
    EXPECT_FALSE(is_folder(t / "dangling"));
    EXPECT_FALSE(is_folder(t / "missing"));

    EXPECT_TRUE(is_file(t / "file"));
    EXPECT_TRUE(is_file(t / "link_file"));
    EXPECT_FALSE(is_file(t / "folder"));
    EXPECT_FALSE(is_file(t / "link_folder"));
    EXPECT_FALSE(is_file(t / "dangling"));
    EXPECT_FALSE(is_file(t / "missing"));
    // Reading a pipe could block for ever: it holds no contents to read.
    EXPECT_FALSE(is_file(t / "pipe"));
}

}  // namespace
}  // namespace corvane
