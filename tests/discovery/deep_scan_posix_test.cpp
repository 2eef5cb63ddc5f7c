// The fallback walk on POSIX: links, names that are no text, folders that
// another user cannot read, and the whole budget spent (a small one, and the
// real one over 60 000 folders made in memory in /dev/shm; on a disk under
// Wine they would take minutes).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "deep_scan_helpers.h"
#include "discovery/discovery.h"
#include "discovery/profile_search.h"
#include "platform/files.h"
#include "support/as_other_user.h"
#include "support/profile_info.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// One folder holding `n` profile folders, each with its "History".
void profile_folders(const fs::path& top, int n) {
    for (int i = 0; i < n; ++i) {
        fs::path p = top / std::to_string(i);
        fs::create_directory(p);
        std::ofstream(p / "History").flush();
    }
}

TEST(DeepScan, ABudgetIsSpentOnTheHolderAndTheFoldersInIt) {
    // The holder and 99 of 100 profile folders use up a budget of 100, and
    // the last one counted is no longer listed: the rule the full-size case
    // below checks with the real budget.
    TempTree t;
    profile_folders(t.dir("top"), 100);
    ProfileList walked;
    std::uint32_t budget = 100;
    deep_scan_for_profiles(walked, t.root(), 0, budget);
    EXPECT_EQ(budget, 0u);
    EXPECT_EQ(walked.size(), 98u);
}

TEST(DeepScan, SixtyThousandFoldersAtMost) {
    // One folder holding 60 000 profile folders: the holder and 59 999 of them
    // use up the budget, and the last one counted is no longer listed.
    // Removing 60 000 folders is far quicker in memory than on a disk.
    const bool in_memory = ::access("/dev/shm", W_OK | X_OK) == 0 && is_folder("/dev/shm");
    TempTree t(in_memory ? fs::path("/dev/shm") : fs::temp_directory_path());
    profile_folders(t.dir("top"), 60'000);
    const auto start = std::chrono::steady_clock::now();
    ProfileList found = discover_profiles_under_root(t.root());
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(found.size(), 59'998u);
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
    EXPECT_EQ(*found, std::vector<std::string>{path_bytes(open)});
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
    EXPECT_EQ(*found, std::vector<std::string>{path_bytes(open)});
}

}  // namespace
}  // namespace corvane
