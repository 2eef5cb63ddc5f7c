// This computer's usual places found through environment values that are
// no text, which only POSIX can hold.
#include <optional>

#include "discovery/discovery.h"
#include "discovery/profile_search.h"
#include "platform/files.h"
#include "support/profile_info.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

const fs::path kTorProfiles = "Browser/TorBrowser/Data/Browser";

TEST(Local, VariablesAreRawBytes) {
    TempTree t;
    const fs::path odd =
        firefox_profile(t, "home \xfe/Desktop/Tor Browser" / kTorProfiles / "x.tor");
    // Only USERPROFILE is set.
    ScopedEnv env[] = {
        {"LOCALAPPDATA", std::nullopt},  {"APPDATA", std::nullopt},
        {"HOME", std::nullopt},          {"XDG_CONFIG_HOME", std::nullopt},
        {"XDG_DATA_HOME", std::nullopt}, {"USERPROFILE", path_bytes(t / "home \xfe")}};
    EXPECT_EQ(discover_windows_local_profiles(), (ProfileList{firefox("Tor", "tor", odd)}));
}

}  // namespace
}  // namespace corvane
