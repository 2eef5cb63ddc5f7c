// Finds browser profiles on this computer or under a chosen folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "extract/records.h"

namespace corvane {

// The profiles a discovery found, in the order found, and one warning for
// each place it could not look into (a folder that cannot be listed or
// read, a path longer than the system accepts, a folder name that is not
// valid text), so that a profile it could not see is never missed silently.
struct ProfileList : std::vector<ProfileInfo> {
    using std::vector<ProfileInfo>::vector;
    std::vector<std::string> warnings;
};

// The profiles of the known browsers' folders of this computer's user, as
// the system the program runs on lays them out: on Windows
// `discover_windows_local_profiles`, elsewhere `discover_linux_local_profiles`
// (the build picks one). Always returns a list, possibly empty; unreadable
// folders are skipped. This machine's own links are followed.
ProfileList discover_local_profiles();

// This user's profiles in the Windows layouts: the known folders below
// LOCALAPPDATA and APPDATA (only when both are set), then Tor Browser in
// APPDATA and on the Desktop, in Downloads and in Documents of USERPROFILE.
// Both layouts are built on every system, so that each is tested anywhere.
ProfileList discover_windows_local_profiles();

// This user's profiles in the Linux layouts (`scan_linux_home`): the home is
// HOME, the configuration folder XDG_CONFIG_HOME where it is set and not
// empty, else HOME/.config. With neither set, the list is empty.
ProfileList discover_linux_local_profiles();

// The profiles found under `root` (a drive, a Users folder, a home, a
// browser's User Data folder or one profile). Always returns a list. No link
// below `root` is followed (`root` itself may be one): a profile whose path
// passes through a linked folder is left out, as the fallback walk leaves
// out every link.
ProfileList discover_profiles_under_root(const std::filesystem::path& root);

}  // namespace corvane
