// Finds browser profiles on this computer or under a chosen folder.
#pragma once

#include <filesystem>
#include <vector>

#include "extract/records.h"

namespace corvane {

// The profiles of the known browsers' folders of this computer's user.
// Always returns a list, possibly empty; unreadable folders are skipped.
// This machine's own links are followed.
std::vector<ProfileInfo> discover_local_profiles();

// The profiles found under `root` (a drive, a Users folder, a home, a
// browser's User Data folder or one profile). Always returns a list. No link
// below `root` is followed (`root` itself may be one): a profile whose path
// passes through a linked folder is left out, as the fallback walk leaves
// out every link.
std::vector<ProfileInfo> discover_profiles_under_root(const std::filesystem::path& root);

}  // namespace corvane
