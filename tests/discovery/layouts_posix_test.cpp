// The readings of a chosen folder whose names are no text, which only POSIX
// names can be.
#include "discovery/discovery.h"
#include "discovery/profile_search.h"
#include "platform/files.h"
#include "support/profile_info.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

TEST(Layouts, FixedLayoutsTakeNonTextNames) {
    TempTree t;
    // Not text: no User Data profile, and a Firefox profile named "default".
    chromium_profile(t, "ud/Profile \xff");
    const fs::path ff = firefox_profile(t, "pf/abc\xfe.default-release");
    // The fixed layouts pass it over; the walk then takes it, named "Default".
    const ProfileList in_user_data = discover_profiles_under_root(t / "ud");
    EXPECT_EQ(in_user_data, (ProfileList{chromium("Browser", "Default", t / "ud/Profile \xff")}));
    EXPECT_EQ(in_user_data.warnings,
              (std::vector<std::string>{"folder name is not valid text: " + (t / "ud").string() +
                                        "/Profile \xEF\xBF\xBD"}))
        << "the fixed layout that passed it over says so";
    EXPECT_EQ(discover_profiles_under_root(t / "pf"),
              (ProfileList{firefox("Firefox", "default", ff)}));
    // A home whose name is not text is still a home.
    const fs::path odd =
        chromium_profile(t, "Users/\xff\xfe/AppData/Local/Google/Chrome/User Data/Default");
    EXPECT_EQ(discover_profiles_under_root(t / "Users"),
              (ProfileList{chromium("Chrome", "Default", odd)}));
}

TEST(Layouts, AProfilesFolderWhosePathIsTooLongIsAWarning) {
    TempTree t;
    const fs::path chosen = t.dir("chosen");
    // One name longer than any file system takes.
    const fs::path too_long = chosen / std::string(300, 'p');
    ProfileList found;
    scan_firefox_profiles_folder(found, "Firefox", too_long);
    scan_user_data_folder(found, "Chrome", too_long);
    EXPECT_TRUE(found.empty());
    const std::string warning = "path longer than the system accepts: " + path_bytes(too_long);
    EXPECT_EQ(found.warnings, (std::vector<std::string>{warning, warning}));
}

}  // namespace
}  // namespace corvane
