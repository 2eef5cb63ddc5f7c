// This computer's usual places in the Windows layouts, found through the
// environment.
#include <map>

#include "discovery/discovery.h"
#include "discovery/profile_search.h"
#include "platform/files.h"
#include "support/fixtures.h"
#include "support/profile_info.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// Sets and clears environment variables for one test and restores them after.
class EnvGuard {
  public:
    // Saves each of the six variables as it is now, then unsets it. Every test therefore starts
    // with none of them set, whatever the process environment holds, and set() adds only what a
    // case needs.
    EnvGuard() {
        // The application-data names, and what they fall back to where unset.
        for (const char* name : {"LOCALAPPDATA", "APPDATA", "USERPROFILE", "HOME",
                                 "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            // An unset variable is saved as nullopt. The destructor restores it by unsetting it
            // again.
            saved_[name] = get_env(name);
            set_env(name, std::nullopt);
        }
    }
    // Restores every saved name, including those that set() changed. set() writes only to the
    // environment and never to saved_, so the values from before the test survive until here.
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) set_env(name, value);
    }
    void set(const char* name, const std::string& value) { set_env(name, value); }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Component by component, as the program joins it.
const fs::path kTorProfiles = fs::path("Browser") / "TorBrowser" / "Data" / "Browser";

// Builds a temporary tree whose "local", "roaming" and "home" subtrees stand for the folders named
// by LOCALAPPDATA, APPDATA and USERPROFILE. It puts one profile in each known folder and one in
// each of the four tor_ places. Each list member holds the entries that discovery is expected to
// report for its place.
struct LocalTree {
    TempTree t;
    ProfileList known;  // the seven known folders, in order
    ProfileList tor_roaming, tor_desktop, tor_downloads, tor_documents;

    LocalTree() {
        // The four LOCALAPPDATA folders come first, then the three APPDATA ones, in the order the
        // tests expect discovery to report them. EmptyValueCountsAsSet relies on index 4 being the
        // first roaming entry.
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
        // A profile's name is the part of its folder name after the first dot, e.g. "profile.desk"
        // gives "desk".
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

// Concatenates the lists in argument order, so an expected result reads as the sequence of places
// that discovery visits.
ProfileList join(std::initializer_list<ProfileList> parts) {
    ProfileList all;
    for (const ProfileList& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(Local, EveryPlaceInItsOrder) {
    LocalTree l;
    // Two Chrome profiles come in their User Data folder's listing order.
    const fs::path chrome = l.t / "local/Google/Chrome/User Data";
    // A second profile in the same User Data folder makes the order matter. The expected entries
    // are built from list_folder's own order, so the test does not depend on how the folder
    // happens to list its entries.
    chromium_profile(l.t, "local/Google/Chrome/User Data/Profile 1");
    ProfileList chrome_profiles;
    const std::vector<FolderEntry> listed = list_folder(chrome).value();
    for (const FolderEntry& e : listed)
        chrome_profiles.push_back(chromium("Chrome", path_bytes(e.name), chrome / e.name));

    EnvGuard env;
    env.set("LOCALAPPDATA", path_bytes(l.t / "local"));
    env.set("APPDATA", path_bytes(l.t / "roaming"));
    env.set("USERPROFILE", path_bytes(l.t / "home"));
    // Skips known[0], the single Default profile of the first folder, because chrome_profiles
    // already holds both of that folder's entries.
    ProfileList others(l.known.begin() + 1, l.known.end());
    EXPECT_EQ(discover_windows_local_profiles(),
              join({chrome_profiles, others, l.tor_roaming, l.tor_desktop, l.tor_downloads,
                    l.tor_documents}));
}

// Even the three roaming known folders are missing from the expected result. A missing
// LOCALAPPDATA drops the whole known-folder search, while the tor_ place under APPDATA is still
// searched.
TEST(Local, NoLocalAppDataSkipsTheKnownFoldersButNotTor) {
    LocalTree l;
    EnvGuard env;
    env.set("APPDATA", path_bytes(l.t / "roaming"));
    env.set("USERPROFILE", path_bytes(l.t / "home"));
    EXPECT_EQ(discover_windows_local_profiles(),
              join({l.tor_roaming, l.tor_desktop, l.tor_downloads, l.tor_documents}));
}

// Likewise, the four local known folders drop out here, not only the roaming ones. Only the three
// tor_ places under USERPROFILE remain.
TEST(Local, NoAppDataSkipsTheKnownFoldersAndRoamingTor) {
    LocalTree l;
    EnvGuard env;
    env.set("LOCALAPPDATA", path_bytes(l.t / "local"));
    env.set("USERPROFILE", path_bytes(l.t / "home"));
    EXPECT_EQ(discover_windows_local_profiles(),
              join({l.tor_desktop, l.tor_downloads, l.tor_documents}));
}

// Only the three places under the home drop out. All seven known folders and the roaming tor_
// place are still reported.
TEST(Local, NoUserProfileSkipsTheHomesTorPlaces) {
    LocalTree l;
    EnvGuard env;
    env.set("LOCALAPPDATA", path_bytes(l.t / "local"));
    env.set("APPDATA", path_bytes(l.t / "roaming"));
    EXPECT_EQ(discover_windows_local_profiles(), join({l.known, l.tor_roaming}));
}

TEST(Local, NothingSetFindsNothing) {
    // The tree is still built, so the profiles exist on disk and the empty result comes from the
    // unset variables alone.
    LocalTree l;
    EnvGuard env;
    EXPECT_TRUE(discover_windows_local_profiles().empty());
}

TEST(Local, EmptyValueCountsAsSet) {
    LocalTree l;
    EnvGuard env;
    env.set("LOCALAPPDATA", "");
    env.set("APPDATA", path_bytes(l.t / "roaming"));
    // The local known folders are looked for relative to the current folder
    // (none there); the roaming ones are still searched.
    ProfileList roaming(l.known.begin() + 4, l.known.end());
    // known.begin() + 4 is the first roaming entry. The four local entries drop out because the
    // relative paths they turn into find nothing in the current folder.
    EXPECT_EQ(discover_windows_local_profiles(), join({roaming, l.tor_roaming}));
}

TEST(Local, ThisMachinesOwnLinksAreFollowed) {
    if (!symbolic_links_supported()) GTEST_SKIP() << "Wine cannot show a symbolic link";
    // Unlike a chosen folder: on this computer a profile kept elsewhere
    // through a link is the user's own.
    TempTree t;
    const fs::path real = chromium_profile(t, "elsewhere/Default");
    const fs::path ff = firefox_profile(t, "elsewhere/x.default");
    // Each profile is reachable only through a link in its usual place. The expected paths are the
    // link paths, not the targets, so discovery reports where it found a profile.
    t.link("local/Google/Chrome/User Data/Default", real);
    t.link("roaming/Mozilla/Firefox/Profiles/x.default", ff);
    EnvGuard env;
    env.set("LOCALAPPDATA", path_bytes(t / "local"));
    env.set("APPDATA", path_bytes(t / "roaming"));
    EXPECT_EQ(discover_windows_local_profiles(),
              (ProfileList{
                  chromium("Chrome", "Default", t / "local/Google/Chrome/User Data/Default"),
                  firefox("Firefox", "default", t / "roaming/Mozilla/Firefox/Profiles/x.default"),
              }));
}

TEST(Local, FoldersMissingOrNotFoldersAreSkipped) {
    TempTree t;
    // LOCALAPPDATA names a file, APPDATA names nothing, and USERPROFILE names a folder that is
    // never created. Each place must be skipped without failing the whole search.
    t.file("local");
    EnvGuard env;
    env.set("LOCALAPPDATA", path_bytes(t / "local"));
    env.set("APPDATA", path_bytes(t / "missing"));
    env.set("USERPROFILE", path_bytes(t / "home\xff"));
    EXPECT_TRUE(discover_windows_local_profiles().empty());
}

TEST(Local, SameTorFolderThroughTwoVariablesIsKeptOnceFirst) {
    LocalTree l;
    EnvGuard env;
    // Roaming application data spelled as the home's Desktop, with extra separators.
    const std::string roaming = path_bytes(l.t / "home") + "//Desktop/";
    // With this value, the roaming place resolves to home/Desktop/Tor Browser, the same folder as
    // the home's Desktop place.
    env.set("APPDATA", roaming);
    env.set("USERPROFILE", path_bytes(l.t / "home"));
    ProfileList found = discover_windows_local_profiles();
    // Three entries, not four. The Desktop profile appears once, under its first-found spelling
    // through APPDATA, and the later home Desktop entry is dropped as a duplicate even though its
    // path text differs.
    ASSERT_EQ(found.size(), 3u);
    // The reported path keeps APPDATA's doubled and trailing separators exactly as given, followed
    // by the joined components in native separators.
    EXPECT_EQ(path_bytes(found[0].path), roaming + "Tor Browser" + native_separators("/") +
                                             path_bytes(kTorProfiles) +
                                             native_separators("/profile.desk"));
    EXPECT_EQ(ProfileList(found.begin() + 1, found.end()),
              join({l.tor_downloads, l.tor_documents}));
}

}  // namespace
}  // namespace corvane
