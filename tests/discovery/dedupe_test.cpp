// Removing later entries whose path equals an earlier one's.
#include "discovery/profile_search.h"
#include "support/fixtures.h"
#include "support/profile_info.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

TEST(Dedupe, ByComponents) {
    struct Case {
        const char* id;
        std::vector<std::string> paths;
        std::vector<std::size_t> kept;  // indexes into `paths`
    } cases[] = {
        {"1.0", {"/a/b", "/a/b"}, {0}},
        {"1.1", {"/a/b", "/a//b"}, {0}},
        {"1.2", {"/a/b", "/a/b/"}, {0}},
        {"1.3", {"/a/b/", "/a/b"}, {0}},
        {"1.4", {"/a/b", "/a/./b/."}, {0}},
        {"1.5", {"//a/b", "/a/b", "///a///b//"}, {0}},
        {"1.6", {"a/b", "./a/b"}, {0}},
        {"2.0", {"/a/b", "/A/b"}, {0, 1}},       // letter case counts
        {"2.1", {"/a/b", "/a/c/../b"}, {0, 1}},  // ".." is not resolved
        {"2.2", {"/a/b", "a/b"}, {0, 1}},        // absolute and relative differ
        // "\" is part of a name on POSIX and a separator on Windows.
        {"2.3",
         {"/a/b", "/a\\b"},
         names_are_bytes() ? std::vector<std::size_t>{0, 1} : std::vector<std::size_t>{0}},
        {"2.4", {"/a/b", "/a/b c"}, {0, 1}},
        {"3.0", {"/x", "/y", "/x/", "/z", "/y", "/x"}, {0, 1, 3}},
        {"3.1", {}, {}},
    };
    for (const Case& c : cases) {
        ProfileList list;
        for (std::size_t i = 0; i < c.paths.size(); ++i) {
            list.push_back(chromium("B" + std::to_string(i), "P", c.paths[i]));
        }
        ProfileList expected;
        for (std::size_t i : c.kept) expected.push_back(list[i]);
        dedupe_profiles_by_path(list);
        EXPECT_EQ(list, expected) << c.id;
    }
}

TEST(Dedupe, KeepsOneOfEachFamilyPerPath) {
    // A folder holding both markers is two profiles; a second find of the
    // same family is dropped.
    ProfileList list = {firefox("Firefox", "x", "/p/x"), chromium("Browser", "x", "/p/x/"),
                        chromium("Chrome", "y", "/p/y"), firefox("Tor", "x", "/p//x")};
    list.warnings = {"cannot list /a: denied", "cannot list /b: denied", "cannot list /a: denied"};
    dedupe_profiles_by_path(list);
    EXPECT_EQ(list, (ProfileList{firefox("Firefox", "x", "/p/x"), chromium("Browser", "x", "/p/x/"),
                                 chromium("Chrome", "y", "/p/y")}));
    EXPECT_EQ(list.warnings,
              (std::vector<std::string>{"cannot list /a: denied", "cannot list /b: denied"}));
}

}  // namespace
}  // namespace corvane
