// Profile tests, their names, User Data folders and Profiles folders.
#include <algorithm>

#include "discovery/profile_search.h"
#include "extract/utf8.h"
#include "platform/files.h"
#include "support/fixtures.h"
#include "support/profile_info.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// The listing order of `folder`'s entries among `names`.
std::vector<std::string> listed_among(const fs::path& folder, std::vector<std::string> names) {
    // Keeps list_folder's order but only the entries named in `names`. A folder that cannot be
    // listed gives an empty order instead of failing.
    std::vector<std::string> order;
    for (const FolderEntry& e : list_folder(folder).value_or(std::vector<FolderEntry>{})) {
        if (std::find(names.begin(), names.end(), path_bytes(e.name)) != names.end())
            order.push_back(path_bytes(e.name));
    }
    return order;
}

// Trailing separators and "." components are ignored, and ".." cancels the component before it. So
// "a/.." has no last component while "a/../b" gives "b". Empty, root, "." and ".." alone also give
// none.
TEST(LastComponent, Cases) {
    struct Case {
        const char* path;
        std::optional<std::string> last;
    } cases[] = {
        {"/a/b", "b"},
        {"/a/b/", "b"},
        {"/a/b//", "b"},
        {"a/b/.", "b"},
        {"a/./b/./", "b"},
        {"./a", "a"},
        {"a", "a"},
        {"", std::nullopt},
        {"/", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"a/..", std::nullopt},
        {"a/../b", "b"},
        // A backslash is part of a name on POSIX and a separator on Windows.
        {"a\\b", names_are_bytes() ? "a\\b" : "b"},
    };
    for (const Case& c : cases) {
        std::optional<fs::path> got = last_component(c.path);
        // Compared as byte text, so a nullopt result matches a nullopt expectation directly and a
        // mismatch prints readably.
        std::optional<std::string> text =
            got ? std::optional<std::string>(path_bytes(*got)) : std::nullopt;
        EXPECT_EQ(text, c.last) << c.path;
    }
}

// Each folder tests one case: good holds History; lower holds a lowercase history; folder holds a
// folder named History; linked holds a link to a regular file; dangling holds a link to nothing;
// firefox holds only places.sqlite; missing does not exist. Only good, and linked where links
// exist, are accepted.
TEST(AddChromiumProfile, NeedsARegularFileNamedHistory) {
    TempTree t;
    fs::path good = chromium_profile(t, "good");
    // Where names ignore case, history is History.
    if (!names_ignore_case()) t.file("lower/history");
    t.dir("folder/History");
    t.file("target");
    t.file("linked/x");
    const bool links = symbolic_links_supported();
    if (links) {
        t.link("linked/History", t / "target");
        t.link("dangling/History", t / "missing");
    }
    t.file("firefox/places.sqlite");

    ProfileList found;
    // All candidates go into one list, so its contents and order show exactly which ones were
    // accepted.
    for (const char* f : {"good", "lower", "folder", "linked", "dangling", "firefox", "missing"}) {
        add_chromium_profile(found, "Chrome", t / f);
    }
    // A link to a file counts: profile tests follow links.
    ProfileList expected = {chromium("Chrome", "good", good)};
    if (links) expected.push_back(chromium("Chrome", "linked", t / "linked"));
    EXPECT_EQ(found, expected);
    // The skip comes after the checks, so the cases that need no links are still checked and
    // reported.
    if (!links) GTEST_SKIP() << "Wine cannot show a symbolic link (the rest held)";
}

// A usable folder name becomes the profile name. A name that is no text becomes "Default". A
// trailing separator or "/." still gives "q". "p/q/.." has no last component and so also gives
// "Default".
TEST(AddChromiumProfile, NameIsTheLastComponentOrDefault) {
    TempTree t;
    chromium_profile(t, "Profile 7");
    const fs::path cafe = path_from_bytes("caf\xC3\xA9");
    chromium_profile(t, cafe);
    // A name that is no text exists on POSIX only.
    const fs::path bad = "bad\xff";
    if (names_are_bytes()) chromium_profile(t, bad);
    chromium_profile(t, "p/q");

    ProfileList found;
    add_chromium_profile(found, "Edge", t / "Profile 7");
    add_chromium_profile(found, "Edge", t / cafe);
    if (names_are_bytes()) add_chromium_profile(found, "Edge", t / bad);
    add_chromium_profile(found, "Edge", t / "p/q/");  // trailing separator
    add_chromium_profile(found, "Edge", t / "p/q/.");
    // No entry is added here because p holds no History yet.
    add_chromium_profile(found, "Edge", t / "p/q/..");  // no last component: the folder p
    t.file("p/History");
    // Now that p holds History, the same path is accepted, under the name "Default".
    add_chromium_profile(found, "Edge", t / "p/q/..");
    std::vector<std::string> expected = {"Profile 7", "caf\xC3\xA9"};
    if (names_are_bytes()) expected.push_back("Default");  // bad\xff is no text
    // q is the index of the first "q" entry. It shifts by one where the name that is no text is
    // also added.
    const std::size_t q = expected.size();
    expected.insert(expected.end(), {"q", "q", "Default"});
    ASSERT_EQ(found.size(), expected.size());
    std::vector<std::string> names;
    for (const ProfileInfo& p : found) names.push_back(p.profile);
    EXPECT_EQ(names, expected);
    // The path stays as it was given, never normalised.
    EXPECT_EQ(path_bytes(found[q].path), path_bytes(t / "p/q/"));
    // The reported path is t/p/q/.., not t/p.
    EXPECT_EQ(path_bytes(found[q + 2].path), path_bytes(t / "p/q/.."));
    EXPECT_EQ(found[0].browser, "Edge");
    EXPECT_EQ(found[0].family, BrowserFamily::Chromium);
}

// The name is everything after the first dot, so "a.b.c" gives "b.c" and "ends." gives an empty
// name. A folder without a dot keeps its whole name. A name that is no text gives "default",
// however its part after the dot reads.
TEST(AddFirefoxProfile, NameFollowsTheFirstDot) {
    TempTree t;
    struct Case {
        std::string folder, name;
    } cases[] = {
        {"abcd1234.default-release", "default-release"},
        {"a.b.c", "b.c"},
        {"ends.", ""},
        {".hidden", "hidden"},
        {"plain", "plain"},
        {"x\xff.default", "default"},  // not text: "default", whatever follows the dot
        {"\xfe\xff", "default"},
        {"Caf\xC3\xA9.Dev", "Dev"},
    };
    for (const Case& c : cases) {
        // Names that are no text exist on POSIX only.
        if (!names_are_bytes() && !is_valid_utf8(c.folder)) continue;
        fs::path folder = firefox_profile(t, path_from_bytes(c.folder));
        ProfileList found;
        add_firefox_profile(found, "Firefox", folder);
        EXPECT_EQ(found, (ProfileList{firefox("Firefox", c.name, folder)})) << c.folder;
    }
    ProfileList none;
    // None of these holds a regular file named exactly places.sqlite: one is a Chromium-family
    // profile, one has the wrong case, one has a folder of that name, and one does not exist.
    t.file("chromium/History");
    // Where names ignore case, Places.sqlite is places.sqlite.
    if (!names_ignore_case()) t.file("lower/Places.sqlite");
    t.dir("folder/places.sqlite");
    for (const char* f : {"chromium", "lower", "folder", "missing"})
        add_firefox_profile(none, "Firefox", t / f);
    EXPECT_TRUE(none.empty());
}

// Only "Default" and names beginning with "Profile " are taken, in exact case and with a plain
// space. The suffix need be neither a number nor present, as "Profile " and "Profile x" show.
TEST(UserDataFolder, TakesDefaultAndProfileSpaceOnly) {
    TempTree t;
    const fs::path u = t.dir("User Data");
    const std::vector<std::string> taken = {"Default", "Profile 1", "Profile 12", "Profile ",
                                            "Profile x"};
    for (const std::string& name : taken) chromium_profile(t, fs::path("User Data") / name);
    for (const char* name : {"profile 1", "Profile", "System Profile", "Guest Profile", "default",
                             "DEFAULT", "Default ", "Profile \xff",
                             "Profile\xC2\xA0"
                             "1"}) {
        // Where names ignore case, "default" is Default; names that are no
        // text exist on POSIX only. Windows also drops a name's trailing
        // spaces, so "Default " is Default there.
        const std::string_view n = name;
        if (names_ignore_case() && (n == "profile 1" || n == "default" || n == "DEFAULT")) continue;
        if (!names_are_bytes() && (!is_valid_utf8(n) || n.ends_with(' '))) continue;
        chromium_profile(t, fs::path("User Data") / path_from_bytes(n));
    }
    // These two have accepted names but fail the profile test, so a name match alone is not
    // enough.
    t.dir("User Data/Profile 2");   // no History
    t.file("User Data/Profile 3");  // a file, not a folder

    ProfileList found;
    scan_user_data_folder(found, "Chrome", u);
    ProfileList expected;
    // Expected entries follow the folder's listing order, filtered to the names that should be
    // taken.
    for (const std::string& name : listed_among(u, taken))
        expected.push_back(chromium("Chrome", name, u / name));
    EXPECT_EQ(found, expected);
}

// The link "Profile 5" points to a folder named "Profile 9", yet it is reported under the link's
// name and path. The dangling Default link is dropped.
TEST(UserDataFolder, FollowsLinksToProfiles) {
    if (!symbolic_links_supported()) GTEST_SKIP() << "Wine cannot show a symbolic link";
    TempTree t;
    fs::path real = chromium_profile(t, "elsewhere/Profile 9");
    t.link("User Data/Profile 5", real);
    t.link("User Data/Default", t / "missing");
    ProfileList found;
    scan_user_data_folder(found, "Brave", t / "User Data");
    EXPECT_EQ(found, (ProfileList{chromium("Brave", "Profile 5", t / "User Data/Profile 5")}));
}

TEST(UserDataFolder, NotAFolderGivesNothing) {
    TempTree t;
    t.file("User Data");
    ProfileList found;
    scan_user_data_folder(found, "Chrome", t / "User Data");
    // A missing folder also gives nothing. Neither call adds an entry or fails.
    scan_user_data_folder(found, "Chrome", t / "missing");
    EXPECT_TRUE(found.empty());
}

// Any subfolder holding places.sqlite counts, whatever its name, including one shaped like a
// Chromium profile name.
TEST(FirefoxProfilesFolder, TakesEverySubfolderThatHoldsPlaces) {
    TempTree t;
    const fs::path p = t.dir("Profiles");
    const std::vector<std::string> taken = {"a1.default", "b2.default-release", "odd name",
                                            "Profile 1"};
    for (const std::string& name : taken) firefox_profile(t, fs::path("Profiles") / name);
    t.dir("Profiles/empty.default");
    t.file("Profiles/file.default");
    t.file("Profiles/places.sqlite");  // in the Profiles folder itself, not a profile of it
    // Not taken: it holds History but no places.sqlite.
    chromium_profile(t, "Profiles/Default");

    ProfileList found;
    scan_firefox_profiles_folder(found, "Firefox", p);
    ProfileList expected;
    for (const std::string& name : listed_among(p, taken)) {
        // Mirrors the naming rule: the text after the first dot, or the whole name when there is
        // no dot.
        std::size_t dot = name.find('.');
        expected.push_back(
            firefox("Firefox", dot == std::string::npos ? name : name.substr(dot + 1), p / name));
    }
    EXPECT_EQ(found, expected);
}

TEST(TorProfilePath, FourComponents) {
    // Joined component by component, with this system's separator.
    EXPECT_EQ(
        path_bytes(tor_profile_path("/home/a/Desktop/Tor Browser")),
        "/home/a/Desktop/Tor Browser" + native_separators("/Browser/TorBrowser/Data/Browser"));
    // A trailing separator on the base is kept as given, so the result is the base text unchanged
    // followed by the components.
    EXPECT_EQ(path_bytes(tor_profile_path("/x/")),
              "/x/" + native_separators("Browser/TorBrowser/Data/Browser"));
}

}  // namespace
}  // namespace corvane
