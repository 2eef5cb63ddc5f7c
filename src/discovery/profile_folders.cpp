// User Data and Profiles folders, and the two families' profile tests.
#include <fmt/format.h>

#include "discovery/profile_search.h"
#include "extract/utf8.h"
#include "platform/files.h"

namespace corvane {
namespace {

// The folder's last component when it is valid text.
std::optional<std::string> folder_name_text(const std::filesystem::path& folder) {
    // None when `last_component` finds no name (an empty path, a root alone, a path ending in
    // ".."), so callers fall back to their default name.
    std::optional<std::filesystem::path> name = last_component(folder);
    if (!name) return std::nullopt;
    std::string text = path_bytes(*name);
    if (!is_valid_utf8(text)) return std::nullopt;
    return text;
}

bool is_chromium_profile_name(const std::string& name) {
    // Byte for byte and case-sensitive: "Default", "Profile 1" and even "Profile " match;
    // "default" and "Profile1" do not.
    return name == "Default" || name.starts_with("Profile ");
}

// The folder's listing; none, with a warning, when it exists but cannot be
// listed.
std::optional<std::vector<FolderEntry>> listing(ProfileList& found,
                                                const std::filesystem::path& folder) {
    auto entries = list_folder(folder);
    // Callers first confirm the folder exists with `is_searchable_folder`, so a warning here means
    // a folder that exists but cannot be listed.
    if (entries) return std::move(*entries);
    found.warnings.push_back(
        fmt::format("cannot list {}: {}", path_display_text(folder), entries.error()));
    return std::nullopt;
}

// True when `folder` is a folder; when the system refuses its path for its
// length, false with a warning.
bool is_searchable_folder(ProfileList& found, const std::filesystem::path& folder) {
    // A missing folder is skipped silently; of the paths that fail `is_folder`, only those refused
    // for length add a warning.
    if (is_folder(folder)) return true;
    if (is_too_long(folder))
        found.warnings.push_back(
            fmt::format("path longer than the system accepts: {}", path_display_text(folder)));
    return false;
}

// Whether `folder` holds the regular file `marker`; when that cannot be
// told, false with a warning.
bool holds_marker(ProfileList& found, const std::filesystem::path& folder, const char* marker) {
    // An error here (a folder closed to us, a path too long) becomes a warning and counts as no
    // marker, so the profile is left out but not silently.
    auto held = test_file(folder / marker);
    if (held) return *held;
    found.warnings.push_back(
        fmt::format("cannot read {}: {}", path_display_text(folder), held.error()));
    return false;
}

}  // namespace

std::optional<std::filesystem::path> last_component(const std::filesystem::path& path) {
    std::optional<std::filesystem::path> last;
    for (const std::filesystem::path& part : path) {
        if (part.empty() || part == ".") continue;
        // A root name or root directory starts the search over, so "/" or "C:\" alone gives none,
        // while "/home/a/./" gives "a".
        if (part.has_root_name() || part.has_root_directory()) {
            last.reset();
        } else {
            last = part;
        }
    }
    // ".." is rejected because the name it stands for cannot be known without resolving the path.
    if (last && *last == "..") return std::nullopt;
    return last;
}

void scan_user_data_folder(ProfileList& found, std::string_view label,
                           const std::filesystem::path& folder) {
    if (!is_searchable_folder(found, folder)) return;
    std::optional<std::vector<FolderEntry>> entries = listing(found, folder);
    if (!entries) return;
    for (const FolderEntry& entry : *entries) {
        const std::string name = path_bytes(entry.name);
        const std::filesystem::path profile = folder / entry.name;
        // An invalid name warns only when the entry looks like a profile (a folder holding
        // "History"); other odd names pass without a word.
        if (!is_valid_utf8(name)) {
            // Its name cannot be told from "Default" or "Profile ...", but
            // a profile it may be.
            if (is_folder(profile) && is_file(profile / "History"))
                found.warnings.push_back(
                    fmt::format("folder name is not valid text: {}", path_display_text(profile)));
            continue;
        }
        // The cheap name test comes before the folder test, so only candidate names cost a
        // filesystem query.
        if (!is_chromium_profile_name(name)) continue;
        if (is_folder(profile)) add_chromium_profile(found, label, profile);
    }
}

void scan_firefox_profiles_folder(ProfileList& found, std::string_view label,
                                  const std::filesystem::path& folder) {
    if (!is_searchable_folder(found, folder)) return;
    std::optional<std::vector<FolderEntry>> entries = listing(found, folder);
    if (!entries) return;
    for (const FolderEntry& entry : *entries) {
        const std::filesystem::path profile = folder / entry.name;
        // Every subfolder is tried whatever its name; `add_firefox_profile` decides, and warns
        // when it cannot read one.
        if (is_folder(profile)) add_firefox_profile(found, label, profile);
    }
}

void add_chromium_profile(ProfileList& found, std::string_view label,
                          const std::filesystem::path& folder) {
    if (!holds_marker(found, folder, "History")) return;
    // For example, a profile folder given as a drive root, or one whose name is not valid text, is
    // named "Default".
    std::string name = folder_name_text(folder).value_or("Default");
    found.push_back({std::string(label), std::move(name), folder, BrowserFamily::Chromium});
}

void add_firefox_profile(ProfileList& found, std::string_view label,
                         const std::filesystem::path& folder) {
    if (!holds_marker(found, folder, "places.sqlite")) return;
    std::string name = "default";
    if (std::optional<std::string> text = folder_name_text(folder)) {
        // Only the first "." splits: "x1y2.default-release" gives "default-release", "a.b.c" gives
        // "b.c", ".work" gives "work", "work" stays "work".
        std::size_t dot = text->find('.');
        name = dot == std::string::npos ? std::move(*text) : text->substr(dot + 1);
    }
    found.push_back({std::string(label), std::move(name), folder, BrowserFamily::Firefox});
}

void scan_folder_of_layout(ProfileList& found, std::string_view label, FolderLayout layout,
                           const std::filesystem::path& folder) {
    switch (layout) {
        case FolderLayout::UserData:
            scan_user_data_folder(found, label, folder);
            break;
        case FolderLayout::UserDataOrProfile:
            // Older Opera keeps a "Default" below the folder, newer keeps the profile in it, so
            // both are tried; the folder test keeps a missing folder out of `holds_marker` and its
            // warning.
            scan_user_data_folder(found, label, folder);
            if (is_folder(folder)) add_chromium_profile(found, label, folder);
            break;
        case FolderLayout::FirefoxProfiles:
            scan_firefox_profiles_folder(found, label, folder);
            break;
    }
}

}  // namespace corvane
