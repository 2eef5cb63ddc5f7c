// The browsers' usual folders of one Linux user: the counterpart of the
// Windows known folders, with the sandboxed (Snap, Flatpak) installs that
// keep a home of their own below the user's.
#include <array>

#include "discovery/profile_search.h"
#include "platform/files.h"

namespace corvane {
namespace {

enum class Base { Config, Home };
// The shared layouts, and a folder per architecture each holding a Tor
// Browser install.
struct Layout {
    FolderLayout shared;
    bool tor_browser_installs;
};
constexpr Layout USER_DATA{FolderLayout::UserData, false};
constexpr Layout USER_DATA_OR_PROFILE{FolderLayout::UserDataOrProfile, false};
constexpr Layout FIREFOX_PROFILES{FolderLayout::FirefoxProfiles, false};
constexpr Layout TOR_BROWSER_INSTALLS{FolderLayout::FirefoxProfiles, true};

struct LinuxFolder {
    Base base;
    std::array<const char*, 6> components;  // each one component; unused ones are null
    const char* label;
    Layout layout;
};

// Searched in this order: the Windows table's browsers in its order (Opera
// GX has no Linux build), each followed by its sandboxed installs, with
// Chromium last among its family.
constexpr std::array<LinuxFolder, 14> kLinuxFolders{{
    {Base::Config, {"google-chrome"}, "Chrome", USER_DATA},
    {Base::Config, {"microsoft-edge"}, "Edge", USER_DATA},
    {Base::Config, {"BraveSoftware", "Brave-Browser"}, "Brave", USER_DATA},
    {Base::Home,
     {".var", "app", "com.brave.Browser", "config", "BraveSoftware", "Brave-Browser"},
     "Brave",
     USER_DATA},
    {Base::Config, {"vivaldi"}, "Vivaldi", USER_DATA},
    {Base::Config, {"opera"}, "Opera", USER_DATA_OR_PROFILE},
    {Base::Config, {"chromium"}, "Chromium", USER_DATA},
    {Base::Home, {"snap", "chromium", "common", "chromium"}, "Chromium", USER_DATA},
    {Base::Home,
     {".var", "app", "org.chromium.Chromium", "config", "chromium"},
     "Chromium",
     USER_DATA},
    // Firefox keeps an existing ~/.mozilla; a new one starts in the
    // configuration folder.
    {Base::Home, {".mozilla", "firefox"}, "Firefox", FIREFOX_PROFILES},
    {Base::Config, {"mozilla", "firefox"}, "Firefox", FIREFOX_PROFILES},
    {Base::Home, {"snap", "firefox", "common", ".mozilla", "firefox"}, "Firefox", FIREFOX_PROFILES},
    {Base::Home,
     {".var", "app", "org.mozilla.firefox", ".mozilla", "firefox"},
     "Firefox",
     FIREFOX_PROFILES},
    {Base::Home, {".local", "share", "torbrowser", "tbb"}, "Tor", TOR_BROWSER_INSTALLS},
}};

// Each architecture folder of the launcher's "tbb" holds one install.
void scan_tor_browser_installs(ProfileList& found, std::string_view label,
                               const std::filesystem::path& tbb) {
    auto entries = list_folder(tbb);
    if (!entries) return;
    for (const FolderEntry& entry : *entries) {
        const std::filesystem::path arch = tbb / entry.name;
        if (is_folder(arch))
            scan_firefox_profiles_folder(found, label, tor_profile_path(arch / "tor-browser"));
    }
}

}  // namespace

void scan_linux_home(ProfileList& found, const std::optional<std::filesystem::path>& home,
                     const std::optional<std::filesystem::path>& config) {
    for (const LinuxFolder& known : kLinuxFolders) {
        const std::optional<std::filesystem::path>& base =
            known.base == Base::Config ? config : home;
        if (!base) continue;
        std::filesystem::path folder = *base;
        for (const char* component : known.components) {
            if (component) folder /= component;
        }
        if (known.layout.tor_browser_installs)
            scan_tor_browser_installs(found, known.label, folder);
        else
            scan_folder_of_layout(found, known.label, known.layout.shared, folder);
    }
}

}  // namespace corvane
