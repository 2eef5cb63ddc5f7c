// The fallback walk: markers, depth, the shared budget, links and folders
// that cannot be read.
#include <algorithm>
#include <chrono>
#include <fstream>

#include "discovery/discovery.h"
#include "platform/files.h"
#include "support/as_other_user.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// A chain of `n` nested folders c1/c2/.../cn below `base`; returns the deepest.
fs::path chain(const fs::path& base, const std::string& prefix, int n) {
    fs::path p = base;
    for (int i = 1; i <= n; ++i) p /= prefix + std::to_string(i);
    return p;
}

// The list ordered by path, for finds whose order is the listing's.
ProfileList by_path(ProfileList list) {
    std::sort(list.begin(), list.end(), [](const ProfileInfo& a, const ProfileInfo& b) {
        return a.path.native() < b.path.native() ||
               (a.path.native() == b.path.native() && a.family < b.family);
    });
    return list;
}

std::size_t count_folders(const fs::path& root) {
    std::size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        if (it->symlink_status().type() == fs::file_type::directory) ++n;
    }
    return n;
}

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
    TempTree t;
    t.file("a/history");
    t.file("a/Places.sqlite");
    t.file("a/History.bak");
    // A folder named History is walked into, not taken as a marker.
    const fs::path inner = firefox_profile(t, "b/History");
    ProfileList found = discover_profiles_under_root(t.root());
    EXPECT_EQ(found, (ProfileList{firefox("Firefox", "History", inner)}));
}

TEST(DeepScan, FolderWithBothMarkersGivesTwoInListingOrderThenOne) {
    TempTree t;
    const fs::path both = chromium_profile(t, "x/both");
    t.file("x/both/places.sqlite");
    t.file("x/both/other");
    ProfileList expected;
    const std::vector<FolderEntry> listed = list_folder(both).value();
    for (const FolderEntry& e : listed) {
        if (e.name == "History") expected.push_back(chromium("Browser", "both", both));
        if (e.name == "places.sqlite") expected.push_back(firefox("Firefox", "both", both));
    }
    ProfileList walked;
    std::uint32_t budget = kDeepScanBudget;
    deep_scan_for_profiles(walked, t.root(), 0, budget);
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(discover_profiles_under_root(t.root()), ProfileList{expected[0]});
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
    EXPECT_EQ(by_path(found), by_path({chromium("Browser", "d8", at8),
                                       firefox("Firefox", "f8", chain(t.root(), "f", 8))}));
}

TEST(DeepScan, DepthCountsFromTheGivenStart) {
    TempTree t;
    const fs::path at3 = chain(t.root(), "c", 3);
    chromium_profile(t, fs::relative(at3, t.root()));
    for (unsigned start : {5u, 6u}) {
        ProfileList found;
        std::uint32_t budget = 100;
        deep_scan_for_profiles(found, t.root(), start, budget);
        EXPECT_EQ(found.size(), start == 5 ? 1u : 0u) << start;
    }
    ProfileList none;
    std::uint32_t budget = 100;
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

TEST(DeepScan, SixtyThousandFoldersAtMost) {
    // One folder holding 60 000 profile folders: the holder and 59 999 of them
    // use up the budget, and the last one counted is no longer listed.
    // Removing 60 000 folders is far quicker in memory than on a disk.
    const bool in_memory = ::access("/dev/shm", W_OK | X_OK) == 0 && is_folder("/dev/shm");
    TempTree t(in_memory ? fs::path("/dev/shm") : fs::temp_directory_path());
    const fs::path top = t.dir("top");
    const int n = 60'000;
    for (int i = 0; i < n; ++i) {
        fs::path p = top / std::to_string(i);
        fs::create_directory(p);
        std::ofstream(p / "History").flush();
    }
    const auto start = std::chrono::steady_clock::now();
    ProfileList found = discover_profiles_under_root(t.root());
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(found.size(), 59'998u);

    ProfileList walked;
    std::uint32_t budget = kDeepScanBudget;
    deep_scan_for_profiles(walked, t.root(), 0, budget);
    EXPECT_EQ(budget, 0u);
    EXPECT_EQ(walked.size(), 59'998u);
    RecordProperty(
        "walk_ms",
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
}

TEST(DeepScan, LinkLoopsEndAndAreNeverFollowed) {
    TempTree t;
    const fs::path real = chromium_profile(t, "a/b/real");
    t.link("a/b/up", "..");
    t.link("a/b/real/self", ".");
    t.link("a/root", t.root());
    t.link("a/loop1", t / "a/loop2");
    t.link("a/loop2", t / "a/loop1");
    // A link to a profile outside the tree and a link named like a marker.
    TempTree elsewhere;
    const fs::path outside = chromium_profile(elsewhere, "Work");
    t.link("a/to_outside", outside);
    t.file("target");
    t.link("a/c/History", t / "target");

    std::uint32_t budget = kDeepScanBudget;
    ProfileList walked;
    deep_scan_for_profiles(walked, t.root(), 0, budget);
    EXPECT_EQ(walked, (ProfileList{chromium("Browser", "real", real)}));
    EXPECT_EQ(kDeepScanBudget - budget, count_folders(t.root()));
    EXPECT_EQ(discover_profiles_under_root(t.root()), walked);
}

TEST(DeepScan, LinksAreFollowedNeitherByTheWalkNorByTheFixedLayouts) {
    TempTree t;
    const fs::path profile = chromium_profile(t, "store/Work");
    t.link("chosen/link", profile);
    // Only the walk could find it, and the walk does not follow the link.
    EXPECT_TRUE(discover_profiles_under_root(t / "chosen").empty());
    // Named Default, it would be a profile of the chosen folder read as User
    // Data; the fixed layouts do not follow it either, nor does the walk
    // that runs when they find nothing.
    t.link("chosen/Default", profile);
    EXPECT_TRUE(discover_profiles_under_root(t / "chosen").empty());
    // A real profile beside the links is found as before.
    const fs::path real = chromium_profile(t, "chosen/Profile 2");
    EXPECT_EQ(discover_profiles_under_root(t / "chosen"),
              (ProfileList{chromium("Browser", "Profile 2", real)}));
}

TEST(DeepScan, FixedLayoutFindStopsTheWalk) {
    TempTree t;
    const fs::path ff =
        firefox_profile(t, "Users/ann/AppData/Roaming/Mozilla/Firefox/Profiles/k.default");
    chromium_profile(t, "elsewhere/deep/Edge");
    EXPECT_EQ(discover_profiles_under_root(t.root()),
              (ProfileList{firefox("Firefox", "default", ff)}));
}

TEST(DeepScan, NonTextNames) {
    TempTree t;
    const fs::path odd = chromium_profile(t, "\xff\xfe/Edge\xff");
    const fs::path odd_ff = firefox_profile(t, "x/\xc3(.default");
    ProfileList found = discover_profiles_under_root(t.root());
    EXPECT_EQ(by_path(found),
              by_path({chromium("Edge", "Default", odd), firefox("Firefox", "default", odd_ff)}));
}

TEST(DeepScan, UnreadableFoldersAreSkipped) {
    TempTree t;
    chromium_profile(t, "locked/inside");
    const fs::path open = chromium_profile(t, "open/p");
    t.dir("locked2");
    t.lock("locked");
    t.lock("locked2");
    const fs::path root = t.root();
    auto found = paths_found_without_rights([&] { return discover_profiles_under_root(root); });
    if (!found) GTEST_SKIP() << "running as root and no unprivileged user to be had";
    EXPECT_EQ(*found, std::vector<std::string>{open.native()});
}

TEST(DeepScan, UnreadableHomeIsSkippedByFixedLayouts) {
    TempTree t;
    chromium_profile(t, "Users/locked/AppData/Local/Google/Chrome/User Data/Default");
    const fs::path open =
        chromium_profile(t, "Users/open/AppData/Local/Google/Chrome/User Data/Default");
    // A User Data folder that can be entered but not listed.
    chromium_profile(t, "Users/open/AppData/Local/Microsoft/Edge/User Data/Default");
    t.lock("Users/locked");
    ::chmod((t / "Users/open/AppData/Local/Microsoft/Edge/User Data").c_str(), 0311);
    const fs::path root = t.root();
    auto found = paths_found_without_rights([&] { return discover_profiles_under_root(root); });
    ::chmod((t / "Users/open/AppData/Local/Microsoft/Edge/User Data").c_str(), 0755);
    if (!found) GTEST_SKIP() << "running as root and no unprivileged user to be had";
    EXPECT_EQ(*found, std::vector<std::string>{open.native()});
}

}  // namespace
}  // namespace corvane
