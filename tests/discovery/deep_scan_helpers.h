// Helpers of the walk's tests: nested chains, finds ordered by path,
// folders counted as the walk counts them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "discovery/discovery.h"
#include "discovery/profile_search.h"
#include "platform/files.h"
#include "support/profile_info.h"
#include "support/temp_tree.h"

namespace corvane::test {

// A chain of `n` nested folders c1/c2/.../cn below `base`; returns the deepest.
inline fs::path chain(const fs::path& base, const std::string& prefix, int n) {
    fs::path p = base;
    for (int i = 1; i <= n; ++i) p /= prefix + std::to_string(i);
    return p;
}

// The list ordered by path, for finds whose order is the listing's.
inline ProfileList by_path(ProfileList list) {
    std::sort(list.begin(), list.end(), [](const ProfileInfo& a, const ProfileInfo& b) {
        return path_bytes(a.path) < path_bytes(b.path) ||
               (path_bytes(a.path) == path_bytes(b.path) && a.family < b.family);
    });
    return list;
}

inline std::size_t count_folders(const fs::path& root) {
    std::size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        if (it->symlink_status().type() == fs::file_type::directory) ++n;
    }
    return n;
}

}  // namespace corvane::test
