// The fallback walk: markers, depth and the shared budget (links, names
// that are no text, unreadable folders and the full budget:
// deep_scan_posix_test.cpp).
#include <algorithm>
#include <chrono>
#include <fstream>

#include "deep_scan_helpers.h"
#include "discovery/discovery.h"
#include "discovery/profile_search.h"
#include "platform/files.h"
#include "support/fixtures.h"
#include "support/profile_info.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// Labels come from words in the path: "Chromium data" gives Chromium, "tor browser stuff" gives
// Tor, and no known word gives Browser. A Firefox profile takes the text after its folder's first
// dot, so xx.default becomes default.
TEST(DeepScan, FindsProfilesInAnyLayoutLabelledFromTheirPath) {
    TempTree t;
    const fs::path chromium_dir = chromium_profile(t, "disk1/backup/Chromium data");
    const fs::path ff = firefox_profile(t, "disk1/old/xx.default");
    const fs::path tor = firefox_profile(t, "disk2/tor browser stuff/p9");
    const fs::path plain = chromium_profile(t, "disk2/misc/keep");
    ProfileList found = discover_profiles_under_root(t.root());
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(by_path(found), by_path({chromium("Chromium", "Chromium data", chromium_dir),
                                       firefox("Firefox", "default", ff), firefox("Tor", "p9", tor),
                                       chromium("Browser", "keep", plain)}));
}

TEST(DeepScan, MarkersAreExactNamesOfNonFolders) {
    // Each file differs from a marker only by letter case or a suffix, so a case-ignoring file
    // system would take history as History.
    if (names_ignore_case())
        GTEST_SKIP() << "this file system ignores letter case: history is History";
    TempTree t;
    t.file("a/history");
    t.file("a/Places.sqlite");
    t.file("a/History.bak");
    // A folder named History is walked into, not taken as a marker.
    const fs::path inner = firefox_profile(t, "b/History");
    ProfileList found = discover_profiles_under_root(t.root());
    EXPECT_EQ(found, (ProfileList{firefox("Firefox", "History", inner)}));
}

TEST(DeepScan, FolderWithBothMarkersGivesOneProfileOfEachFamily) {
    TempTree t;
    const fs::path both = chromium_profile(t, "x/both");
    t.file("x/both/places.sqlite");
    t.file("x/both/other");
    ProfileList expected;
    // The expected order is rebuilt from the folder's own listing, because the walk reports
    // markers in listing order and that order varies between systems.
    const std::vector<FolderEntry> listed = list_folder(both).value();
    for (const FolderEntry& e : listed) {
        if (e.name == "History") expected.push_back(chromium("Browser", "both", both));
        if (e.name == "places.sqlite") expected.push_back(firefox("Firefox", "both", both));
    }
    ProfileList walked;
    std::uint32_t budget = kDeepScanBudget;
    deep_scan_for_profiles(walked, t.root(), 0, budget);
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(discover_profiles_under_root(t.root()), expected) << "both families are kept";
}

TEST(DeepScan, ListsEightLevelsBelowTheChosenFolder) {
    TempTree t;
    const fs::path at8 = chain(t.root(), "d", 8);
    const fs::path at9 = chain(t.root(), "e", 9);
    chromium_profile(t, fs::relative(at8, t.root()));
    chromium_profile(t, fs::relative(at9, t.root()));
    firefox_profile(t, fs::relative(chain(t.root(), "f", 8), t.root()));
    firefox_profile(t, fs::relative(chain(t.root(), "g", 9), t.root()));
    ProfileList found = discover_profiles_under_root(t.root());
    // The depth-8 profiles take the names d8 and f8 from their last folder, while e9 and g9 lie
    // one level too deep and are left out.
    EXPECT_EQ(by_path(found), by_path({chromium("Browser", "d8", at8),
                                       firefox("Firefox", "f8", chain(t.root(), "f", 8))}));
}

TEST(DeepScan, DepthCountsFromTheGivenStart) {
    TempTree t;
    const fs::path at3 = chain(t.root(), "c", 3);
    chromium_profile(t, fs::relative(at3, t.root()));
    // The profile lies 3 levels below the start. A start of 5 puts it at depth 8, where it is
    // listed, and a start of 6 puts it at depth 9, where it is not.
    for (unsigned start : {5u, 6u}) {
        ProfileList found;
        std::uint32_t budget = 100;
        deep_scan_for_profiles(found, t.root(), start, budget);
        EXPECT_EQ(found.size(), start == 5 ? 1u : 0u) << start;
    }
    ProfileList none;
    std::uint32_t budget = 100;
    // A start already past the depth limit lists nothing, so the budget stays untouched.
    deep_scan_for_profiles(none, at3, 9, budget);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(budget, 100u);
}

TEST(DeepScan, EveryFolderMetCostsOneUnitEvenBelowTheDepth) {
    TempTree t;
    t.dir(fs::relative(chain(t.root(), "c", 12), t.root()));  // c9 costs a unit though not listed
    t.dir("w/1");
    t.dir("w/2");
    t.file("w/f");
    ProfileList found;
    std::uint32_t budget = 1000;
    deep_scan_for_profiles(found, t.root(), 0, budget);
    // c1 through c9 cost 9, with c9 met but not listed, so c10 to c12 are never met. w, w/1 and
    // w/2 cost 3. The file f and the start folder cost nothing.
    EXPECT_EQ(budget, 1000u - 9u - 3u);
}

TEST(DeepScan, BudgetStopsTheWalk) {
    // c1/c2/c3 holds History: entering c3 with the last unit leaves 0, and a
    // walk with nothing left lists nothing.
    TempTree t;
    const fs::path c3 = chain(t.root(), "c", 3);
    chromium_profile(t, fs::relative(c3, t.root()));
    struct Case {
        std::uint32_t budget, left;
        std::size_t found;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 1, 1}, {10, 7, 1}};
    for (const Case& c : cases) {
        ProfileList found;
        std::uint32_t budget = c.budget;
        deep_scan_for_profiles(found, t.root(), 0, budget);
        EXPECT_EQ(found.size(), c.found) << c.budget;
        EXPECT_EQ(budget, c.left) << c.budget;
    }
}

// Once a fixed layout under Users yields a profile, the walk does not run, so the Edge profile
// stays unfound.
TEST(DeepScan, FixedLayoutFindStopsTheWalk) {
    TempTree t;
    const fs::path ff =
        firefox_profile(t, "Users/ann/AppData/Roaming/Mozilla/Firefox/Profiles/k.default");
    chromium_profile(t, "elsewhere/deep/Edge");
    EXPECT_EQ(discover_profiles_under_root(t.root()),
              (ProfileList{firefox("Firefox", "default", ff)}));
}

}  // namespace
}  // namespace corvane
