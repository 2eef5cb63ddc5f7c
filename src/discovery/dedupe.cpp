#include <set>
#include <string>
#include <utility>

#include "discovery/profile_search.h"

namespace corvane {
namespace {

using PathKey = std::vector<std::filesystem::path::string_type>;

// The path's components as compared: empty and "." components are left out
// and a root directory, however many separators spell it, is one marker.
PathKey components_of(const std::filesystem::path& path) {
    static const std::filesystem::path::string_type kRoot(
        1, std::filesystem::path::preferred_separator);
    PathKey key;
    for (const std::filesystem::path& part : path) {
        if (part.empty() || part == ".") continue;
        if (!part.has_root_name() && part.has_root_directory()) {
            key.push_back(kRoot);
        } else {
            key.push_back(part.native());
        }
    }
    return key;
}

}  // namespace

void dedupe_profiles_by_path(ProfileList& found) {
    std::set<std::pair<BrowserFamily, PathKey>> seen;
    std::vector<ProfileInfo> kept;
    kept.reserve(found.size());
    for (ProfileInfo& p : found) {
        if (seen.insert({p.family, components_of(p.path)}).second) kept.push_back(std::move(p));
    }
    static_cast<std::vector<ProfileInfo>&>(found) = std::move(kept);
    std::set<std::string> said;
    std::erase_if(found.warnings, [&](const std::string& w) { return !said.insert(w).second; });
}

}  // namespace corvane
