// This computer's usual places in the Linux layouts: HOME, and
// XDG_CONFIG_HOME in place of HOME/.config where it is set.
#include "discovery/discovery.h"
#include "discovery/profile_search.h"
#include "platform/files.h"
#include "support/fixtures.h"
#include "support/profile_info.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

const fs::path kTorProfiles = "tor-browser/Browser/TorBrowser/Data/Browser";

// One profile in every place of a Linux home, `config` being the folder that
// stands for ~/.config; in the order discovery reads them.
ProfileList linux_home(const TempTree& t, const fs::path& home, const fs::path& config) {
    const fs::path flatpak = home / ".var/app";
    const fs::path tbb = home / ".local/share/torbrowser/tbb";
    return {
        chromium("Chrome", "Default", chromium_profile(t, config / "google-chrome/Default")),
        chromium("Edge", "Profile 1", chromium_profile(t, config / "microsoft-edge/Profile 1")),
        chromium("Brave", "Default",
                 chromium_profile(t, config / "BraveSoftware/Brave-Browser/Default")),
        chromium("Brave", "Profile 2",
                 chromium_profile(t, flatpak / "com.brave.Browser/config/BraveSoftware/"
                                               "Brave-Browser/Profile 2")),
        chromium("Vivaldi", "Default", chromium_profile(t, config / "vivaldi/Default")),
        chromium("Opera", "Default", chromium_profile(t, config / "opera/Default")),
        chromium("Chromium", "Default", chromium_profile(t, config / "chromium/Default")),
        chromium("Chromium", "Profile 3",
                 chromium_profile(t, home / "snap/chromium/common/chromium/Profile 3")),
        chromium("Chromium", "Default",
                 chromium_profile(t, flatpak / "org.chromium.Chromium/config/chromium/Default")),
        firefox("Firefox", "default-release",
                firefox_profile(t, home / ".mozilla/firefox/ab12.default-release")),
        firefox("Firefox", "default-esr",
                firefox_profile(t, config / "mozilla/firefox/cd34.default-esr")),
        firefox("Firefox", "snap",
                firefox_profile(t, home / "snap/firefox/common/.mozilla/firefox/ef56.snap")),
        firefox("Firefox", "flat",
                firefox_profile(t, flatpak / "org.mozilla.firefox/.mozilla/firefox/gh78.flat")),
        firefox("Tor", "default",
                firefox_profile(t, tbb / "x86_64" / kTorProfiles / "profile.default")),
    };
}

class LinuxLocal : public ::testing::Test {
  protected:
    TempTree t;
    // Nothing of the test runner's own environment reaches the scan.
    ScopedEnv home_{"HOME", std::nullopt};
    ScopedEnv config_{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv local_{"LOCALAPPDATA", std::nullopt};
    ScopedEnv roaming_{"APPDATA", std::nullopt};
    ScopedEnv profile_{"USERPROFILE", std::nullopt};
};

TEST_F(LinuxLocal, EveryPlaceInItsOrder) {
    const ProfileList expected = linux_home(t, "home", "home/.config");
    // A Windows layout in the same home is no Linux place.
    chromium_profile(t, "home/AppData/Local/Google/Chrome/User Data/Default");
    ScopedEnv home("HOME", (t / "home").native());
    EXPECT_EQ(discover_linux_local_profiles(), expected);
    EXPECT_EQ(discover_local_profiles(), expected) << "the Linux layouts on this system";
}

TEST_F(LinuxLocal, ConfigurationFolderFromXdgConfigHome) {
    const ProfileList expected = linux_home(t, "home", "xdg");
    // What lies in the home's own .config is not read while the variable is set.
    chromium_profile(t, "home/.config/google-chrome/Default");
    firefox_profile(t, "home/.config/mozilla/firefox/zz.other");
    ScopedEnv home("HOME", (t / "home").native());
    ScopedEnv config("XDG_CONFIG_HOME", (t / "xdg").native());
    EXPECT_EQ(discover_linux_local_profiles(), expected);
}

TEST_F(LinuxLocal, EmptyXdgConfigHomeMeansHomeConfig) {
    const ProfileList expected = linux_home(t, "home", "home/.config");
    ScopedEnv home("HOME", (t / "home").native());
    ScopedEnv config("XDG_CONFIG_HOME", "");
    EXPECT_EQ(discover_linux_local_profiles(), expected);
}

TEST_F(LinuxLocal, WithoutHomeOnlyTheConfigurationFolder) {
    const ProfileList all = linux_home(t, "home", "xdg");
    ScopedEnv config("XDG_CONFIG_HOME", (t / "xdg").native());
    ProfileList expected;
    for (const ProfileInfo& p : all) {
        if (p.path.native().starts_with((t / "xdg").native())) expected.push_back(p);
    }
    ASSERT_EQ(expected.size(), 7u);
    EXPECT_EQ(discover_linux_local_profiles(), expected);
}

TEST_F(LinuxLocal, NothingSetFindsNothing) {
    linux_home(t, "home", "home/.config");
    EXPECT_TRUE(discover_linux_local_profiles().empty());
}

TEST_F(LinuxLocal, TorBrowserOfEachArchitectureInListingOrder) {
    const fs::path tbb = t / "home/.local/share/torbrowser/tbb";
    firefox_profile(t,
                    "home/.local/share/torbrowser/tbb/x86_64" / kTorProfiles / "profile.default");
    firefox_profile(t, "home/.local/share/torbrowser/tbb/aarch64" / kTorProfiles / "p.arm");
    // Not an install: a file among the architectures, and an older unpacked name.
    t.file("home/.local/share/torbrowser/tbb/sha256sums.txt");
    firefox_profile(t,
                    "home/.local/share/torbrowser/tbb/i686/tor-browser_en-US/Browser/"
                    "TorBrowser/Data/Browser/profile.old");
    ProfileList expected;
    const std::vector<FolderEntry> listed = list_folder(tbb).value();
    for (const FolderEntry& e : listed) {
        if (e.name == "x86_64")
            expected.push_back(
                firefox("Tor", "default", tbb / "x86_64" / kTorProfiles / "profile.default"));
        if (e.name == "aarch64")
            expected.push_back(firefox("Tor", "arm", tbb / "aarch64" / kTorProfiles / "p.arm"));
    }
    ScopedEnv home("HOME", (t / "home").native());
    EXPECT_EQ(discover_linux_local_profiles(), expected);
}

TEST_F(LinuxLocal, OperaProfileInTheFolderItself) {
    // Opera has kept its profile in ~/.config/opera itself as well as below it.
    const fs::path opera = chromium_profile(t, "home/.config/opera");
    const fs::path below = chromium_profile(t, "home/.config/opera/Default");
    ScopedEnv home("HOME", (t / "home").native());
    EXPECT_EQ(discover_linux_local_profiles(), (ProfileList{chromium("Opera", "Default", below),
                                                            chromium("Opera", "opera", opera)}));
}

TEST_F(LinuxLocal, OnlyTheUsualProfileFoldersAreRead) {
    // Chromium's other folders in its User Data folder, and Firefox's own
    // folders beside its profiles, hold no profile.
    chromium_profile(t, "home/.config/google-chrome/System Profile");
    chromium_profile(t, "home/.config/google-chrome/Guest Profile");
    t.dir("home/.mozilla/firefox/Crash Reports");
    t.file("home/.mozilla/firefox/profiles.ini");
    const fs::path kept = firefox_profile(t, "home/.mozilla/firefox/x.default");
    ScopedEnv home("HOME", (t / "home").native());
    EXPECT_EQ(discover_linux_local_profiles(), (ProfileList{firefox("Firefox", "default", kept)}));
}

TEST_F(LinuxLocal, SameFolderThroughTwoPlacesIsKeptOnceFirst) {
    // A configuration folder that is the Chromium Snap's own: its profile is
    // both the configuration folder's Chromium and the Snap's.
    const fs::path p = chromium_profile(t, "home/snap/chromium/common/chromium/Default");
    ScopedEnv home("HOME", (t / "home").native());
    ScopedEnv config("XDG_CONFIG_HOME", (t / "home/snap/chromium/common/").native());
    const ProfileList found = discover_linux_local_profiles();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path.native(), (t / "home/snap/chromium/common/chromium/Default").native())
        << "the first find's spelling";
    EXPECT_EQ(found[0], chromium("Chromium", "Default", found[0].path));
    EXPECT_EQ(fs::canonical(found[0].path), fs::canonical(p));
}

}  // namespace
}  // namespace corvane
