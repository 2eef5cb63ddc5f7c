// User Data and Profiles folders, and the two families' profile tests.
#include "discovery/profile_search.h"
#include "extract/utf8.h"
#include "platform/files.h"

namespace corvane {
namespace {

// The folder's last component when it is valid text.
std::optional<std::string> folder_name_text(const std::filesystem::path& folder) {
    std::optional<std::filesystem::path> name = last_component(folder);
    if (!name) return std::nullopt;
    std::string text = path_bytes(*name);
    if (!is_valid_utf8(text)) return std::nullopt;
    return text;
}

bool is_chromium_profile_name(const std::string& name) {
    return name == "Default" || name.starts_with("Profile ");
}

}  // namespace

std::optional<std::filesystem::path> last_component(const std::filesystem::path& path) {
    std::optional<std::filesystem::path> last;
    for (const std::filesystem::path& part : path) {
        if (part.empty() || part == ".") continue;
        if (part.has_root_name() || part.has_root_directory()) {
            last.reset();
        } else {
            last = part;
        }
    }
    if (last && *last == "..") return std::nullopt;
    return last;
}

void scan_user_data_folder(ProfileList& found, std::string_view label,
                           const std::filesystem::path& folder) {
    if (!is_folder(folder)) return;
    std::optional<std::vector<FolderEntry>> entries = list_folder(folder);
    if (!entries) return;
    for (const FolderEntry& entry : *entries) {
        const std::string name = path_bytes(entry.name);
        if (!is_valid_utf8(name) || !is_chromium_profile_name(name)) continue;
        const std::filesystem::path profile = folder / entry.name;
        if (is_folder(profile)) add_chromium_profile(found, label, profile);
    }
}

void scan_firefox_profiles_folder(ProfileList& found, std::string_view label,
                                  const std::filesystem::path& folder) {
    if (!is_folder(folder)) return;
    std::optional<std::vector<FolderEntry>> entries = list_folder(folder);
    if (!entries) return;
    for (const FolderEntry& entry : *entries) {
        const std::filesystem::path profile = folder / entry.name;
        if (is_folder(profile)) add_firefox_profile(found, label, profile);
    }
}

void add_chromium_profile(ProfileList& found, std::string_view label,
                          const std::filesystem::path& folder) {
    if (!is_file(folder / "History")) return;
    std::string name = folder_name_text(folder).value_or("Default");
    found.push_back({std::string(label), std::move(name), folder, BrowserFamily::Chromium});
}

void add_firefox_profile(ProfileList& found, std::string_view label,
                         const std::filesystem::path& folder) {
    if (!is_file(folder / "places.sqlite")) return;
    std::string name = "default";
    if (std::optional<std::string> text = folder_name_text(folder)) {
        std::size_t dot = text->find('.');
        name = dot == std::string::npos ? std::move(*text) : text->substr(dot + 1);
    }
    found.push_back({std::string(label), std::move(name), folder, BrowserFamily::Firefox});
}

}  // namespace corvane
