// This computer's usual places in the Windows layouts, found through the
// environment.
#include <cstdlib>
#include <map>

#include "discovery/discovery.h"
#include "platform/files.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// Sets and clears environment variables for one test and restores them after.
class EnvGuard {
  public:
    EnvGuard() {
        // The application-data names, and what they fall back to where unset.
        for (const char* name : {"LOCALAPPDATA", "APPDATA", "USERPROFILE", "HOME",
                                 "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* v = std::getenv(name);
            saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
            ::unsetenv(name);
        }
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    void set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

const fs::path kTorProfiles = "Browser/TorBrowser/Data/Browser";

struct LocalTree {
    TempTree t;
    ProfileList known;  // the seven known folders, in order
    ProfileList tor_roaming, tor_desktop, tor_downloads, tor_documents;

    LocalTree() {
        known = {
            chromium("Chrome", "Default",
                     chromium_profile(t, "local/Google/Chrome/User Data/Default")),
            chromium("Edge", "Default",
                     chromium_profile(t, "local/Microsoft/Edge/User Data/Default")),
            chromium("Brave", "Profile 3",
                     chromium_profile(t, "local/BraveSoftware/Brave-Browser/User Data/Profile 3")),
            chromium("Vivaldi", "Default", chromium_profile(t, "local/Vivaldi/User Data/Default")),
            chromium("Opera", "Default",
                     chromium_profile(t, "roaming/Opera Software/Opera Stable/Default")),
            chromium("Opera GX", "Default",
                     chromium_profile(t, "roaming/Opera Software/Opera GX Stable/Default")),
            firefox("Firefox", "default-release",
                    firefox_profile(t, "roaming/Mozilla/Firefox/Profiles/r4nd0m.default-release")),
        };
        tor_roaming = {
            firefox("Tor", "default",
                    firefox_profile(t, "roaming/Tor Browser" / kTorProfiles / "profile.default"))};
        tor_desktop = {firefox(
            "Tor", "desk",
            firefox_profile(t, "home/Desktop/Tor Browser" / kTorProfiles / "profile.desk"))};
        tor_downloads = {firefox(
            "Tor", "dl",
            firefox_profile(t, "home/Downloads/Tor Browser" / kTorProfiles / "profile.dl"))};
        tor_documents = {firefox(
            "Tor", "doc",
            firefox_profile(t, "home/Documents/Tor Browser" / kTorProfiles / "profile.doc"))};
    }
};

ProfileList join(std::initializer_list<ProfileList> parts) {
    ProfileList all;
    for (const ProfileList& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(Local, EveryPlaceInItsOrder) {
    LocalTree l;
    // Two Chrome profiles come in their User Data folder's listing order.
    const fs::path chrome = l.t / "local/Google/Chrome/User Data";
    chromium_profile(l.t, "local/Google/Chrome/User Data/Profile 1");
    ProfileList chrome_profiles;
    const std::vector<FolderEntry> listed = list_folder(chrome).value();
    for (const FolderEntry& e : listed)
        chrome_profiles.push_back(chromium("Chrome", e.name, chrome / e.name));

    EnvGuard env;
    env.set("LOCALAPPDATA", (l.t / "local").native());
    env.set("APPDATA", (l.t / "roaming").native());
    env.set("USERPROFILE", (l.t / "home").native());
    ProfileList others(l.known.begin() + 1, l.known.end());
    EXPECT_EQ(discover_windows_local_profiles(),
              join({chrome_profiles, others, l.tor_roaming, l.tor_desktop, l.tor_downloads,
                    l.tor_documents}));
}

TEST(Local, NoLocalAppDataSkipsTheKnownFoldersButNotTor) {
    LocalTree l;
    EnvGuard env;
    env.set("APPDATA", (l.t / "roaming").native());
    env.set("USERPROFILE", (l.t / "home").native());
    EXPECT_EQ(discover_windows_local_profiles(),
              join({l.tor_roaming, l.tor_desktop, l.tor_downloads, l.tor_documents}));
}

TEST(Local, NoAppDataSkipsTheKnownFoldersAndRoamingTor) {
    LocalTree l;
    EnvGuard env;
    env.set("LOCALAPPDATA", (l.t / "local").native());
    env.set("USERPROFILE", (l.t / "home").native());
    EXPECT_EQ(discover_windows_local_profiles(),
              join({l.tor_desktop, l.tor_downloads, l.tor_documents}));
}

TEST(Local, NoUserProfileSkipsTheHomesTorPlaces) {
    LocalTree l;
    EnvGuard env;
    env.set("LOCALAPPDATA", (l.t / "local").native());
    env.set("APPDATA", (l.t / "roaming").native());
    EXPECT_EQ(discover_windows_local_profiles(), join({l.known, l.tor_roaming}));
}

TEST(Local, NothingSetFindsNothing) {
    LocalTree l;
    EnvGuard env;
    EXPECT_TRUE(discover_windows_local_profiles().empty());
}

TEST(Local, EmptyValueCountsAsSet) {
    LocalTree l;
    EnvGuard env;
    env.set("LOCALAPPDATA", "");
    env.set("APPDATA", (l.t / "roaming").native());
    // The local known folders are looked for relative to the current folder
    // (none there); the roaming ones are still searched.
    ProfileList roaming(l.known.begin() + 4, l.known.end());
    EXPECT_EQ(discover_windows_local_profiles(), join({roaming, l.tor_roaming}));
}

TEST(Local, ThisMachinesOwnLinksAreFollowed) {
    // Unlike a chosen folder: on this computer a profile kept elsewhere
    // through a link is the user's own.
    TempTree t;
    const fs::path real = chromium_profile(t, "elsewhere/Default");
    const fs::path ff = firefox_profile(t, "elsewhere/x.default");
    t.link("local/Google/Chrome/User Data/Default", real);
    t.link("roaming/Mozilla/Firefox/Profiles/x.default", ff);
    EnvGuard env;
    env.set("LOCALAPPDATA", (t / "local").native());
    env.set("APPDATA", (t / "roaming").native());
    EXPECT_EQ(discover_windows_local_profiles(),
              (ProfileList{
                  chromium("Chrome", "Default", t / "local/Google/Chrome/User Data/Default"),
                  firefox("Firefox", "default", t / "roaming/Mozilla/Firefox/Profiles/x.default"),
              }));
}

TEST(Local, FoldersMissingOrNotFoldersAreSkipped) {
    TempTree t;
    t.file("local");
    EnvGuard env;
    env.set("LOCALAPPDATA", (t / "local").native());
    env.set("APPDATA", (t / "missing").native());
    env.set("USERPROFILE", (t / "home\xff").native());
    EXPECT_TRUE(discover_windows_local_profiles().empty());
}

TEST(Local, SameTorFolderThroughTwoVariablesIsKeptOnceFirst) {
    LocalTree l;
    EnvGuard env;
    // Roaming application data spelled as the home's Desktop, with extra separators.
    const std::string roaming = (l.t / "home").native() + "//Desktop/";
    env.set("APPDATA", roaming);
    env.set("USERPROFILE", (l.t / "home").native());
    ProfileList found = discover_windows_local_profiles();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].path.native(),
              roaming + "Tor Browser/" + kTorProfiles.native() + "/profile.desk");
    EXPECT_EQ(ProfileList(found.begin() + 1, found.end()),
              join({l.tor_downloads, l.tor_documents}));
}

TEST(Local, VariablesAreRawBytes) {
    TempTree t;
    const fs::path odd =
        firefox_profile(t, "home \xfe/Desktop/Tor Browser" / kTorProfiles / "x.tor");
    EnvGuard env;
    env.set("USERPROFILE", (t / "home \xfe").native());
    EXPECT_EQ(discover_windows_local_profiles(), (ProfileList{firefox("Tor", "tor", odd)}));
}

}  // namespace
}  // namespace corvane
