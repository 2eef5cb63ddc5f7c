// The readings of a chosen folder: drive, Users folder, home, AppData, Local or
// Roaming, User Data, Profiles, one profile.
#include "discovery/discovery.h"
#include "discovery/profile_search.h"
#include "platform/files.h"
#include "support/fixtures.h"
#include "support/profile_info.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// Entries of `folder` that are folders (following links), in listing order.
std::vector<std::string> subfolders(const fs::path& folder) {
    std::vector<std::string> names;
    for (const FolderEntry& e : list_folder(folder).value_or(std::vector<FolderEntry>{})) {
        if (is_folder(folder / e.name)) names.push_back(path_bytes(e.name));
    }
    return names;
}

// Builds every usual place of one home below `home` (relative to the tree),
// one profile each, and returns them in the order discovery reads a home.
ProfileList full_home(const TempTree& t, const fs::path& home) {
    const fs::path local = home / "AppData/Local", roaming = home / "AppData/Roaming";
    const fs::path tor_profiles = "Browser/TorBrowser/Data/Browser";
    return {
        chromium("Chrome", "Default",
                 chromium_profile(t, local / "Google/Chrome/User Data/Default")),
        chromium("Edge", "Profile 1",
                 chromium_profile(t, local / "Microsoft/Edge/User Data/Profile 1")),
        chromium("Brave", "Default",
                 chromium_profile(t, local / "BraveSoftware/Brave-Browser/User Data/Default")),
        chromium("Vivaldi", "Default", chromium_profile(t, local / "Vivaldi/User Data/Default")),
        chromium("Opera", "Default",
                 chromium_profile(t, roaming / "Opera Software/Opera Stable/Default")),
        chromium("Opera GX", "Default",
                 chromium_profile(t, roaming / "Opera Software/Opera GX Stable/Default")),
        firefox("Firefox", "default-release",
                firefox_profile(t, roaming / "Mozilla/Firefox/Profiles/abcd1234.default-release")),
        firefox(
            "Tor", "default",
            firefox_profile(t, home / "Desktop/Tor Browser" / tor_profiles / "profile.default")),
        firefox("Tor", "dl",
                firefox_profile(t, home / "Downloads/Tor Browser" / tor_profiles / "profile.dl")),
        firefox("Tor", "doc",
                firefox_profile(t, home / "Documents/Tor Browser" / tor_profiles / "profile.doc")),
        firefox("Tor", "roam",
                firefox_profile(t, roaming / "Tor Browser" / tor_profiles / "profile.roam")),
    };
}

ProfileList concat(ProfileList a, const ProfileList& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Layouts, NotAnExistingFolderGivesNothing) {
    TempTree t;
    t.file("History");  // a file, even one named like a marker
    EXPECT_TRUE(discover_profiles_under_root(t / "History").empty());
    EXPECT_TRUE(discover_profiles_under_root(t / "missing").empty());
    EXPECT_TRUE(discover_profiles_under_root("").empty());
    if (!symbolic_links_supported())
        GTEST_SKIP() << "Wine cannot show a dangling symbolic link (the rest held)";
    t.link("dangling", t / "missing");
    EXPECT_TRUE(discover_profiles_under_root(t / "dangling").empty());
}

TEST(Layouts, OneHomeInItsOrder) {
    TempTree t;
    ProfileList expected = full_home(t, "alice");
    EXPECT_EQ(discover_profiles_under_root(t / "alice"), expected);
    // The usual places keep their own labels whatever words the path holds.
    ProfileList edgy = full_home(t, "Opera knowledge/bob");
    EXPECT_EQ(discover_profiles_under_root(t / "Opera knowledge/bob"), edgy);
}

TEST(Layouts, DriveRootWithUsersAndDocumentsAndSettings) {
    TempTree t;
    const ProfileList alice = full_home(t, "Users/alice");
    const ProfileList bob = {
        chromium("Vivaldi", "Profile 2",
                 chromium_profile(t, "Users/bob/AppData/Local/Vivaldi/User Data/Profile 2"))};
    t.file("Users/desktop.ini");
    const ProfileList carol = {chromium(
        "Edge", "Default",
        chromium_profile(
            t, "Documents and Settings/carol/AppData/Local/Microsoft/Edge/User Data/Default"))};
    ProfileList expected;
    for (const std::string& name : subfolders(t / "Users"))
        expected = concat(expected, name == "alice" ? alice : bob);
    expected = concat(expected, carol);
    EXPECT_EQ(discover_profiles_under_root(t.root()), expected);
    // The same tree read from its Users folder.
    EXPECT_EQ(discover_profiles_under_root(t / "Users"),
              ProfileList(expected.begin(), expected.end() - 1));
}

TEST(Layouts, LinkedFoldersBelowTheChosenOneAreNotFollowed) {
    if (!symbolic_links_supported()) GTEST_SKIP() << "Wine cannot show a symbolic link";
    // Each fixed-layout folder of a drive in turn is a link to the same place
    // of a home kept outside the chosen folder (on a mounted image an
    // absolute link points into the investigator's own machine).
    const fs::path cases[] = {
        "Users",
        "Users/dave",
        "Users/dave/AppData",
        "Users/dave/AppData/Local/Google/Chrome/User Data",
        "Users/dave/AppData/Local/Google/Chrome/User Data/Default",
        "Users/dave/AppData/Roaming/Mozilla/Firefox/Profiles/abcd1234.default-release",
        "Users/dave/Desktop/Tor Browser",
    };
    for (const fs::path& link : cases) {
        SCOPED_TRACE(link);
        TempTree t;
        full_home(t, "outside/dave");
        t.dir("drive" / link.parent_path());
        t.link("drive" / link,
               link == "Users" ? t / "outside" : t / "outside" / link.lexically_relative("Users"));
        for (const ProfileInfo& p : discover_profiles_under_root(t / "drive"))
            ADD_FAILURE() << "followed a link to " << p.path;
        // Chosen directly, the linked folder is the user's own choice.
        EXPECT_FALSE(discover_profiles_under_root(t / "drive" / link).empty());
    }
}

TEST(Layouts, AppDataLocalAndRoaming) {
    TempTree t;
    ProfileList home = full_home(t, "erin");
    // Read as an AppData folder, Tor Browser in Roaming is not among the places.
    ProfileList app_data(home.begin(), home.begin() + 7);
    EXPECT_EQ(discover_profiles_under_root(t / "erin/AppData"), app_data);
    EXPECT_EQ(discover_profiles_under_root(t / "erin/AppData/Local"),
              ProfileList(home.begin(), home.begin() + 4));
    EXPECT_EQ(discover_profiles_under_root(t / "erin/AppData/Roaming"),
              ProfileList(home.begin() + 4, home.begin() + 7));
}

TEST(Layouts, OperaKeepsItsProfileInItsOwnFolder) {
    // Opera and Opera GX hold "History" in "Opera Stable" itself; another
    // browser in the same home does not hide them.
    TempTree t;
    const fs::path roaming = "Users/olga/AppData/Roaming/Opera Software";
    const ProfileInfo chrome =
        chromium("Chrome", "Default",
                 chromium_profile(t, "Users/olga/AppData/Local/Google/Chrome/User Data/Default"));
    const ProfileInfo opera =
        chromium("Opera", "Opera Stable", chromium_profile(t, roaming / "Opera Stable"));
    const ProfileInfo opera_gx =
        chromium("Opera GX", "Opera GX Stable", chromium_profile(t, roaming / "Opera GX Stable"));
    const ProfileList found = discover_profiles_under_root(t / "Users");
    EXPECT_EQ(found, (ProfileList{chrome, opera, opera_gx}));
    EXPECT_TRUE(found.warnings.empty());
    // An older Opera's "Default" below it comes first.
    const ProfileInfo old_default =
        chromium("Opera", "Default", chromium_profile(t, roaming / "Opera Stable/Default"));
    EXPECT_EQ(discover_profiles_under_root(t / "Users"),
              (ProfileList{chrome, old_default, opera, opera_gx}));
}

TEST(Layouts, UserDataFolderLabelledFromItsPath) {
    TempTree t;
    const fs::path chrome = t.dir("img/Google/Chrome/User Data");
    chromium_profile(t, "img/Google/Chrome/User Data/Default");
    chromium_profile(t, "img/Google/Chrome/User Data/Guest Profile");
    EXPECT_EQ(discover_profiles_under_root(chrome),
              (ProfileList{chromium("Chrome", "Default", chrome / "Default")}));

    const fs::path plain = t.dir("case 7/User Data");
    chromium_profile(t, "case 7/User Data/Profile 3");
    EXPECT_EQ(discover_profiles_under_root(plain),
              (ProfileList{chromium("Browser", "Profile 3", plain / "Profile 3")}));

    // The first word in the labels' order wins: "opera" before "chrome".
    const fs::path both = t.dir("chrome copy/opera/User Data");
    chromium_profile(t, "chrome copy/opera/User Data/Default");
    EXPECT_EQ(discover_profiles_under_root(both),
              (ProfileList{chromium("Opera", "Default", both / "Default")}));
}

TEST(Layouts, OneChromiumProfile) {
    TempTree t;
    const fs::path edge = chromium_profile(t, "x/Edge/Work");
    EXPECT_EQ(discover_profiles_under_root(edge), (ProfileList{chromium("Edge", "Work", edge)}));
    const fs::path plain = chromium_profile(t, "x/case/Profile 4");
    EXPECT_EQ(discover_profiles_under_root(plain),
              (ProfileList{chromium("Browser", "Profile 4", plain)}));
    // A trailing separator changes neither the name nor the given path.
    const fs::path slash = path_from_bytes(path_bytes(plain) + "/");
    auto found = discover_profiles_under_root(slash);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].profile, "Profile 4");
    EXPECT_EQ(path_bytes(found[0].path), path_bytes(slash));
}

TEST(Layouts, OneFirefoxProfile) {
    TempTree t;
    const fs::path plain = firefox_profile(t, "x/xyz.default-release");
    EXPECT_EQ(discover_profiles_under_root(plain),
              (ProfileList{firefox("Firefox", "default-release", plain)}));
    const fs::path tor = firefox_profile(t, "x/Tor Browser/p/profile.default");
    EXPECT_EQ(discover_profiles_under_root(tor), (ProfileList{firefox("Tor", "default", tor)}));
}

TEST(Layouts, ProfilesFolders) {
    TempTree t;
    const fs::path mozilla = t.dir("img/Mozilla/Firefox/Profiles");
    firefox_profile(t, "img/Mozilla/Firefox/Profiles/q1.default");
    EXPECT_EQ(discover_profiles_under_root(mozilla),
              (ProfileList{firefox("Firefox", "default", mozilla / "q1.default")}));

    const fs::path tor = t.dir("img/Tor Browser/Browser/TorBrowser/Data/Browser");
    firefox_profile(t, "img/Tor Browser/Browser/TorBrowser/Data/Browser/profile.default");
    EXPECT_EQ(discover_profiles_under_root(tor),
              (ProfileList{firefox("Tor", "default", tor / "profile.default")}));

    const fs::path plain = t.dir("export/Profiles");
    firefox_profile(t, "export/Profiles/z.dev-edition-default");
    EXPECT_EQ(
        discover_profiles_under_root(plain),
        (ProfileList{firefox("Firefox", "dev-edition-default", plain / "z.dev-edition-default")}));
}

TEST(Layouts, TorBrowserInstallFolderIsFoundByTheWalk) {
    TempTree t;
    const fs::path install = t.dir("usb/Tor Browser");
    firefox_profile(t, "usb/Tor Browser/Browser/TorBrowser/Data/Browser/profile.default");
    EXPECT_EQ(discover_profiles_under_root(install),
              (ProfileList{firefox("Tor", "default",
                                   install / "Browser/TorBrowser/Data/Browser/profile.default")}));
}

TEST(Layouts, ChosenFolderThroughALink) {
    if (!symbolic_links_supported()) GTEST_SKIP() << "Wine cannot show a symbolic link";
    TempTree t;
    ProfileList real = full_home(t, "frank");
    t.link("alias", t / "frank");
    ProfileList found = discover_profiles_under_root(t / "alias");
    ASSERT_EQ(found.size(), real.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].path, t / "alias" / fs::relative(real[i].path, t / "frank"));
    }
}

TEST(Layouts, SameFolderReachedTwiceIsKeptOnce) {
    TempTree t;
    // Default is both a User Data profile and a Firefox profile of the chosen
    // folder: one profile of each family; the same folder found again as
    // the same family is dropped. The systems list folders in their own
    // order, so the profiles are compared by path and family.
    const fs::path root = t.dir("mixed");
    chromium_profile(t, "mixed/Default");
    firefox_profile(t, "mixed/Default");
    firefox_profile(t, "mixed/ff.other");
    ProfileList found = discover_profiles_under_root(root);
    ProfileList want{chromium("Browser", "Default", root / "Default"),
                     firefox("Firefox", "other", root / "ff.other"),
                     firefox("Firefox", "Default", root / "Default")};
    const auto by_path_and_family = [](const ProfileInfo& a, const ProfileInfo& b) {
        return std::tie(a.path, a.family) < std::tie(b.path, b.family);
    };
    std::sort(found.begin(), found.end(), by_path_and_family);
    std::sort(want.begin(), want.end(), by_path_and_family);
    EXPECT_EQ(found, want);
}

}  // namespace
}  // namespace corvane
