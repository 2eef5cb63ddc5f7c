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
    EXPECT_EQ(discover_profiles_under_root(t / "ud"),
              (ProfileList{chromium("Browser", "Default", t / "ud/Profile \xff")}));
    EXPECT_EQ(discover_profiles_under_root(t / "pf"),
              (ProfileList{firefox("Firefox", "default", ff)}));
    // A home whose name is not text is still a home.
    const fs::path odd =
        chromium_profile(t, "Users/\xff\xfe/AppData/Local/Google/Chrome/User Data/Default");
    EXPECT_EQ(discover_profiles_under_root(t / "Users"),
              (ProfileList{chromium("Chrome", "Default", odd)}));
}

}  // namespace
}  // namespace corvane
