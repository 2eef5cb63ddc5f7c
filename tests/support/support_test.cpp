// The test support itself, on every system: what the other tests lean on
// must see what it claims to see, or their "nothing changed" passes
// silently.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "discovery/profile_search.h"
#include "platform/env.h"
#include "platform/temp_file.h"
#include "support/fixtures.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace corvane::test {
namespace {

// The same folder, whatever separators end it.
bool same_folder(const fs::path& a, const fs::path& b) {
    // Appending an empty part adds a trailing separator, so "x/tmp" and "x/tmp/" both normalize to
    // "x/tmp/" and compare equal.
    return (a / "").lexically_normal() == (b / "").lexically_normal();
}

// Reads the C runtime's copy through getenv, so the test checks it apart from env_var, which on
// Windows reads the process's own copy.
std::optional<std::string> c_runtime_env(const char* name) {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
}

TEST(ScopedEnvTest, SetsBothCopiesAndRestoresThem) {
    constexpr const char* kName = "CORVANE_SUPPORT_TEST_VAR";
    struct Case {
        const char* name;
        std::optional<std::string> before, during;
    };
    // The four cases cover every pairing of set and unset before and during the scope.
    const Case cases[] = {
        {"1.0 unset, then set", std::nullopt, "value"},
        {"1.1 set, then another value", "old", "new"},
        {"1.2 set, then unset", "old", std::nullopt},
        {"1.3 unset, then still unset", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting state is set with the bare primitive, so only the scope under test changes
        // it.
        set_env(kName, c.before);
        {
            ScopedEnv scoped(kName, c.during);
            EXPECT_EQ(env_var(kName), c.during);
            EXPECT_EQ(c_runtime_env(kName), c.during);
        }
        // Both copies must show the earlier state again once the scope has ended, including unset
        // for cases 1.0 and 1.3.
        EXPECT_EQ(env_var(kName), c.before);
        EXPECT_EQ(c_runtime_env(kName), c.before);
        // Each case leaves the variable unset.
        set_env(kName, std::nullopt);
    }
}

// The C runtime's narrow copy holds the ANSI code page's text on Windows,
// so only the program's own reading is checked here.
TEST(ScopedEnvTest, TakesAnyTextAndAnEmptyValue) {
    // The empty value must read back as set and empty, not as unset; the second value holds two-
    // and three-byte UTF-8 characters.
    for (const std::string value : {"", "v\xC3\xA4lue \xE2\x82\xAC"}) {
        ScopedEnv scoped("CORVANE_SUPPORT_TEST_TEXT", value);
        EXPECT_EQ(env_var("CORVANE_SUPPORT_TEST_TEXT"), std::optional<std::string>(value));
    }
    // Both scopes ended, so the variable, unset before them, must be unset again.
    EXPECT_EQ(env_var("CORVANE_SUPPORT_TEST_TEXT"), std::nullopt);
}

TEST(ScopedTempFolderTest, IsTheFolderTheProgramUses) {
    TempTree t;
    const fs::path folder = t.dir("tmp");
    {
        ScopedTempFolder scoped(folder);
        // temp_folder is the program's own lookup, so this shows the program follows the scope.
        auto got = temp_folder();
        ASSERT_TRUE(got) << got.error();
        EXPECT_TRUE(same_folder(*got, folder)) << *got;
    }
    auto after = temp_folder();
    ASSERT_TRUE(after) << after.error();
    // Without this check a temporary folder that already equalled `folder` would make the scoped
    // check pass unseen.
    EXPECT_FALSE(same_folder(*after, folder));
}

TEST(TempTreeTest, MakesANewFolderAndRemovesItWithItsContents) {
    fs::path root;
    {
        TempTree t;
        root = t.root();
        EXPECT_TRUE(fs::is_directory(root));
        // The root's path must yield no browser label, so labels found below it come from the test
        // alone.
        EXPECT_FALSE(browser_label_from_path(root));
        write_file(t.file("a/b/c.txt"), "x");
        TempTree other;
        // Two trees alive at once get different roots.
        EXPECT_NE(other.root(), root);
    }
    // The root goes together with nested files such as a/b/c.txt.
    EXPECT_FALSE(fs::exists(root));
}

TEST(TempTreeTest, ALockedFolderCannotBeListed) {
    TempTree t;
    t.file("locked/inside");
    // lock returns false where access lists are kept but not checked, so the test skips rather
    // than passes.
    if (!t.lock("locked")) GTEST_SKIP() << "Wine cannot show a folder closed by its access list";
    // Root passes every permission check on POSIX; what the lock does to
    // other users is shown through run_unprivileged by the tests that need it.
    std::error_code ec;
    fs::directory_iterator it(t / "locked", ec);
    // A listing that opens and a file still visible mean the user bypasses permissions, so nothing
    // can be shown.
    if (!ec && fs::exists(t / "locked/inside"))
        GTEST_SKIP() << "this user passes every permission check (root)";
    EXPECT_TRUE(ec);
}

TEST(SnapshotTreeTest, SeesEveryChangeButNoRead) {
    TempTree t;
    write_file(t.file("same.txt"), "same");
    write_file(t.file("content.txt"), "before");
    write_file(t.file("gone.txt"), "x");
    t.dir("folder");
    const TreeState before = snapshot_tree(t.root());
    // A read between two snapshots must leave no difference.
    EXPECT_EQ(read_file(t / "same.txt"), "same");
    EXPECT_EQ(tree_differences(before, snapshot_tree(t.root())), "");

    write_file(t / "content.txt", "after!");
    fs::remove(t / "gone.txt");
    write_file(t / "folder/new.txt", "n");
    const std::string differences = tree_differences(before, snapshot_tree(t.root()));
    // Each kind of change carries its own label in the report.
    for (const char* expected : {"changed: ", "gone: ", "new: "})
        EXPECT_NE(differences.find(expected), std::string::npos) << expected << "\n" << differences;
    EXPECT_NE(differences.find("content.txt"), std::string::npos) << differences;
    EXPECT_NE(differences.find("gone.txt"), std::string::npos) << differences;
    EXPECT_NE(differences.find("new.txt"), std::string::npos) << differences;
    // An untouched file must not appear in the report.
    EXPECT_EQ(differences.find("same.txt"), std::string::npos) << differences;
}

TEST(TreeWatchTest, SeesWritesCreationsAndRemovalsButNoReads) {
    TempTree t;
    write_file(t.file("deep/er/file.txt"), "contents");
    write_file(t.file("top.txt"), "top");
    {
        // Reads and a folder listing during this watch must record no events.
        TreeWatch watch(t.root());
        EXPECT_EQ(read_file(t / "deep/er/file.txt"), "contents");
        EXPECT_EQ(read_file(t / "top.txt"), "top");
        EXPECT_EQ(folder_names(t / "deep"), std::vector<std::string>{"er"});
        EXPECT_EQ(watch.events(), std::vector<std::string>{});
    }
    struct Case {
        const char* name;
        void (*change)(const TempTree&);
    };
    const Case cases[] = {
        {"1.0 a write deep down",
         [](const TempTree& t) { write_file(t / "deep/er/file.txt", "x"); }},
        {"1.1 a new file", [](const TempTree& t) { t.file("deep/new.txt"); }},
        {"1.2 a removal", [](const TempTree& t) { fs::remove(t / "top.txt"); }},
        {"1.3 a rename", [](const TempTree& t) { fs::rename(t / "deep/er", t / "deep/moved"); }},
    };
    // The cases run in order on one tree: 1.0 writes into deep/er before 1.3 renames it, and 1.2
    // removes top.txt, which no other case touches.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh watch per case, so each case's events are its own.
        TreeWatch watch(t.root());
        c.change(t);
        EXPECT_FALSE(watch.events().empty());
    }
}

}  // namespace
}  // namespace corvane::test
