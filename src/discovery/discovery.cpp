#include "discovery/discovery.h"

#include <algorithm>

#include "discovery/profile_search.h"
#include "platform/env.h"
#include "platform/files.h"

namespace corvane {
namespace {

// The components that name something: empty and "." ones are left out.
std::vector<std::filesystem::path> named_components(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> parts;
    for (const std::filesystem::path& part : path) {
        if (!part.empty() && part != ".") parts.push_back(part);
    }
    return parts;
}

// True when a folder on the way from `root` to `path` (built by joining
// components to `root`), or `path` itself, is a link. `root` itself is the
// user's choice and may be one.
bool reached_through_link(const std::filesystem::path& root, const std::filesystem::path& path) {
    const std::vector<std::filesystem::path> above = named_components(root);
    const std::vector<std::filesystem::path> parts = named_components(path);
    if (parts.size() < above.size() || !std::equal(above.begin(), above.end(), parts.begin()))
        return false;
    std::filesystem::path at = root;
    for (std::size_t i = above.size(); i < parts.size(); ++i) {
        at /= parts[i];
        if (is_link(at)) return true;
    }
    return false;
}

}  // namespace

ProfileList discover_windows_local_profiles() {
    ProfileList found;
    const std::optional<std::string> local = env_var("LOCALAPPDATA");
    const std::optional<std::string> roaming = env_var("APPDATA");
    const std::optional<std::string> home = env_var("USERPROFILE");
    if (local && roaming) {
        scan_known_browser_folders(found, std::filesystem::path(*local),
                                   std::filesystem::path(*roaming));
    }
    if (roaming) {
        scan_firefox_profiles_folder(
            found, "Tor", tor_profile_path(std::filesystem::path(*roaming) / "Tor Browser"));
    }
    if (home) scan_home_tor_browsers(found, std::filesystem::path(*home));
    dedupe_profiles_by_path(found);
    return found;
}

ProfileList discover_linux_local_profiles() {
    ProfileList found;
    const std::optional<std::string> home = env_var("HOME");
    std::optional<std::string> config = env_var("XDG_CONFIG_HOME");
    // The browsers treat an empty XDG_CONFIG_HOME as unset.
    if (config && config->empty()) config.reset();
    const std::optional<std::filesystem::path> home_path =
        home ? std::optional(std::filesystem::path(*home)) : std::nullopt;
    const std::optional<std::filesystem::path> config_path =
        config      ? std::optional(std::filesystem::path(*config))
        : home_path ? std::optional(*home_path / ".config")
                    : std::nullopt;
    scan_linux_home(found, home_path, config_path);
    dedupe_profiles_by_path(found);
    return found;
}

ProfileList discover_profiles_under_root(const std::filesystem::path& root) {
    ProfileList found;
    if (!is_folder(root)) return found;
    // A drive, or the system folder of a drive: its Users folders.
    for (const char* users : {"Users", "Documents and Settings"}) {
        if (is_folder(root / users)) scan_users_folder(found, root / users);
    }
    // A Users folder, one home, an AppData folder, a Local or Roaming folder.
    scan_users_folder(found, root);
    scan_user_home(found, root);
    scan_known_browser_folders(found, root / "Local", root / "Roaming");
    scan_known_browser_folders(found, root, root);
    // A User Data folder, a Profiles folder, or one profile of either family.
    const std::optional<std::string> label = browser_label_from_path(root);
    scan_user_data_folder(found, label.value_or("Browser"), root);
    scan_firefox_profiles_folder(found, label.value_or("Firefox"), root);
    add_chromium_profile(found, label.value_or("Browser"), root);
    add_firefox_profile(found, label.value_or("Firefox"), root);
    // The fixed layouts treat a linked folder below the chosen one as the
    // walk does: not followed. On a mounted image an absolute link points
    // into the investigator's own machine, and a relative one may leave the
    // tree; a scan of this computer reads its own links as they are.
    std::erase_if(found, [&](const ProfileInfo& p) { return reached_through_link(root, p.path); });
    if (found.empty()) {
        std::uint32_t budget = kDeepScanBudget;
        deep_scan_for_profiles(found, root, 0, budget);
    }
    dedupe_profiles_by_path(found);
    return found;
}

}  // namespace corvane
