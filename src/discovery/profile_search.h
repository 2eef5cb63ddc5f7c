// The steps that discovery is made of. Each `scan_*` and `add_*` operation
// appends what it finds to `found` and removes nothing; none of them opens a
// file or throws: a folder that is missing is skipped, and one that exists
// but cannot be listed or read adds a warning to `found.warnings`. Paths are joined component by
// component and kept as built or listed, never normalised.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "discovery/discovery.h"
#include "extract/records.h"

namespace corvane {

// How far and how wide the fallback walk goes.
inline constexpr unsigned kDeepScanMaxDepth = 8;
inline constexpr std::uint32_t kDeepScanBudget = 60'000;

// The seven known browser folders, in their fixed order: Chrome, Edge, Brave
// and Vivaldi User Data below `local`, Opera and Opera GX below `roaming`
// (as User Data folders, and each folder itself as a profile: Opera keeps
// its profile there), then Firefox's Profiles folder below `roaming`.
void scan_known_browser_folders(ProfileList& found, const std::filesystem::path& local,
                                const std::filesystem::path& roaming);

// The browsers' folders of one Linux user, in this order: Chrome, Edge,
// Brave (also its Flatpak), Vivaldi, Opera, Chromium (also its Snap and
// Flatpak) as User Data folders; Firefox's profile folders (its classic
// place, the configuration folder, its Snap and Flatpak); then Tor Browser
// as its launcher unpacks it, once per architecture folder in listing order.
// `config` is the configuration folder (XDG_CONFIG_HOME or home/.config);
// the places of an absent base are left out.
void scan_linux_home(ProfileList& found, const std::optional<std::filesystem::path>& home,
                     const std::optional<std::filesystem::path>& config);

// Every entry of `folder` that is a folder (following links), whatever its
// name, read as one user's home.
void scan_users_folder(ProfileList& found, const std::filesystem::path& folder);

// One user's home: its AppData Local and Roaming known folders, then Tor
// Browser on the Desktop, in Downloads, in Documents and in AppData\Roaming.
void scan_user_home(ProfileList& found, const std::filesystem::path& home);

// Tor Browser installed on the home's Desktop, in its Downloads and in its
// Documents, in this order.
void scan_home_tor_browsers(ProfileList& found, const std::filesystem::path& home);

// How a known browser folder holds its profiles.
enum class FolderLayout {
    UserData,
    // Opera keeps its profile in the folder itself (older versions in a
    // "Default" below it).
    UserDataOrProfile,
    FirefoxProfiles,
};

// Adds what `folder`, laid out as `layout`, holds to `found`, labelled
// `label`; a folder that is not there adds nothing.
void scan_folder_of_layout(ProfileList& found, std::string_view label, FolderLayout layout,
                           const std::filesystem::path& folder);

// The subfolders of a Chromium-family User Data folder named exactly
// "Default" or starting with "Profile " (byte for byte), each tried with
// `add_chromium_profile`. A subfolder whose name is not valid text but
// which holds a "History" file is not read and adds a warning.
void scan_user_data_folder(ProfileList& found, std::string_view label,
                           const std::filesystem::path& folder);

// Every subfolder of a Firefox-family Profiles folder, tried with
// `add_firefox_profile`.
void scan_firefox_profiles_folder(ProfileList& found, std::string_view label,
                                  const std::filesystem::path& folder);

// Appends `folder` as a Chromium-family profile when it holds a regular file
// "History"; when that cannot be told (the folder is closed to us, the path
// is too long), adds a warning instead. Its name is the folder's last component, or "Default" when
// there is none or it is not valid text.
void add_chromium_profile(ProfileList& found, std::string_view label,
                          const std::filesystem::path& folder);

// Appends `folder` as a Firefox-family profile when it holds a regular file
// "places.sqlite". Its name is what follows the first "." of the folder's last
// component, the whole component when it has no ".", or "default" when there
// is no component or it is not valid text.
void add_firefox_profile(ProfileList& found, std::string_view label,
                         const std::filesystem::path& folder);

// The fallback walk: lists `folder` and the folders below it, depth-first in
// listing order, down to depth `kDeepScanMaxDepth`, and takes every folder
// that holds a "History" or "places.sqlite" entry as a profile labelled from
// its path. Every folder met costs one unit of `budget`, which the whole walk
// shares; the walk stops once it is 0. Links are neither entered nor taken as
// markers.
void deep_scan_for_profiles(ProfileList& found, const std::filesystem::path& folder, unsigned depth,
                            std::uint32_t& budget);

// The folder below a Tor Browser install folder that holds its profiles:
// install + "Browser" + "TorBrowser" + "Data" + "Browser".
std::filesystem::path tor_profile_path(const std::filesystem::path& install);

// The browser label that the words of the whole path suggest, or none. The
// path is made valid text (ill-formed bytes become U+FFFD), lower-cased by
// Unicode rules and searched for, in order: "opera gx", "opera", "torbrowser"
// or "tor browser", "brave", "edge", "chromium", "chrome", "vivaldi",
// "firefox" or "mozilla". The first hit decides.
std::optional<std::string> browser_label_from_path(const std::filesystem::path& path);

// Keeps the first entry for each path and family and drops the later ones
// (a folder that holds both families' markers is two profiles); keeps each
// warning once, at its first place. Paths are equal when their components
// are: repeated or trailing separators and "." components make no
// difference; letter case does; links and ".." are not resolved.
void dedupe_profiles_by_path(ProfileList& found);

// The last component of `path` when it names one: trailing separators and
// "." components are passed over; none for an empty path, a root alone or a
// path that ends in "..".
std::optional<std::filesystem::path> last_component(const std::filesystem::path& path);

}  // namespace corvane
