// The browsers' usual folders of one Linux user: the counterpart of the
// Windows known folders, with the sandboxed (Snap, Flatpak) installs that
// keep a home of their own below the user's.
#include <array>

#include "discovery/profile_search.h"
#include "platform/files.h"

namespace corvane {
namespace {

enum class Base { Config, Home };
enum class Layout {
    UserData,
    // Opera has kept its profile both in the folder itself and in a
    // "Default" below it.
    UserDataOrProfile,
    FirefoxProfiles,
    // A folder per architecture, each holding a Tor Browser install.
    TorBrowserInstalls,
};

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
    {Base::Config, {"google-chrome"}, "Chrome", Layout::UserData},
    {Base::Config, {"microsoft-edge"}, "Edge", Layout::UserData},
    {Base::Config, {"BraveSoftware", "Brave-Browser"}, "Brave", Layout::UserData},
    {Base::Home,
     {".var", "app", "com.brave.Browser", "config", "BraveSoftware", "Brave-Browser"},
     "Brave",
     Layout::UserData},
    {Base::Config, {"vivaldi"}, "Vivaldi", Layout::UserData},
    {Base::Config, {"opera"}, "Opera", Layout::UserDataOrProfile},
    {Base::Config, {"chromium"}, "Chromium", Layout::UserData},
    {Base::Home, {"snap", "chromium", "common", "chromium"}, "Chromium", Layout::UserData},
    {Base::Home,
     {".var", "app", "org.chromium.Chromium", "config", "chromium"},
     "Chromium",
     Layout::UserData},
    // Firefox keeps an existing ~/.mozilla; a new one starts in the
    // configuration folder.
    {Base::Home, {".mozilla", "firefox"}, "Firefox", Layout::FirefoxProfiles},
    {Base::Config, {"mozilla", "firefox"}, "Firefox", Layout::FirefoxProfiles},
    {Base::Home,
     {"snap", "firefox", "common", ".mozilla", "firefox"},
     "Firefox",
     Layout::FirefoxProfiles},
    {Base::Home,
     {".var", "app", "org.mozilla.firefox", ".mozilla", "firefox"},
     "Firefox",
     Layout::FirefoxProfiles},
    {Base::Home, {".local", "share", "torbrowser", "tbb"}, "Tor", Layout::TorBrowserInstalls},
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
        switch (known.layout) {
            case Layout::UserData:
                scan_user_data_folder(found, known.label, folder);
                break;
            case Layout::UserDataOrProfile:
                scan_user_data_folder(found, known.label, folder);
                if (is_folder(folder)) add_chromium_profile(found, known.label, folder);
                break;
            case Layout::FirefoxProfiles:
                scan_firefox_profiles_folder(found, known.label, folder);
                break;
            case Layout::TorBrowserInstalls:
                scan_tor_browser_installs(found, known.label, folder);
                break;
        }
    }
}

}  // namespace corvane
