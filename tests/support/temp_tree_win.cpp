#include <aclapi.h>
#include <windows.h>

#include <random>
#include <string>

#include "support/temp_tree_os.h"

namespace corvane::test::os {

namespace fs = std::filesystem;

fs::path create_unique_folder(const fs::path& base) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = L"corvane-test-" + std::to_wstring(random() % 1000000000000ull);
        const fs::path path = base / name;
        // CreateDirectoryW makes a new folder or fails: never one someone
        // else made under the same name.
        if (CreateDirectoryW(path.c_str(), nullptr)) return path;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
    }
    return {};
}

bool take_access(const fs::path& path) {
    ACL empty;
    if (!InitializeAcl(&empty, sizeof empty, ACL_REVISION)) return false;
    std::wstring name = path.native();
    if (SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, &empty, nullptr) != ERROR_SUCCESS)
        return false;
    // The owner keeps the right to change the list, so an open that asks
    // only to read is the test of whether the list is enforced.
    const HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | FILE_LIST_DIRECTORY,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_ACCESS_DENIED;
    CloseHandle(h);
    return false;
}

void give_access(const fs::path& path) {
    std::wstring name = path.native();
    // A null list lets everyone in; the tree is about to go.
    SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                          DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION,
                          nullptr, nullptr, nullptr, nullptr);
}

void make_removable(const fs::path& root) {
    auto writable = [](const fs::path& p) {
        const DWORD attributes = GetFileAttributesW(p.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            SetFileAttributesW(p.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    };
    writable(root);
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(
             root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        writable(it->path());
}

}  // namespace corvane::test::os
