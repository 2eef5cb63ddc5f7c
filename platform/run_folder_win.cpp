#include <windows.h>

#include "platform/owner_only_win.h"
#include "platform/run_folder_os.h"
#include "platform/wide_text_win.h"

namespace corvane {

unsigned long current_process_id() { return GetCurrentProcessId(); }

std::expected<RunLockHandle, RunFolderError> make_locked_folder(
    const std::filesystem::path& folder) {
    OwnerOnly security;
    if (!security.attributes())
        return std::unexpected(RunFolderError{false, win32_error_text(GetLastError())});
    if (!CreateDirectoryW(folder.c_str(), security.attributes())) {
        DWORD error = GetLastError();
        return std::unexpected(
            RunFolderError{error == ERROR_ALREADY_EXISTS, win32_error_text(error)});
    }
    // Held open, not inherited, sharing nothing but deletion: any other open
    // that wants to read it fails while this process lives.
    HANDLE lock =
        CreateFileW((folder / L"lock").c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE,
                    security.attributes(), CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lock == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        RemoveDirectoryW(folder.c_str());
        return std::unexpected(RunFolderError{false, win32_error_text(error)});
    }
    return reinterpret_cast<RunLockHandle>(lock);
}

void release_run_lock(RunLockHandle lock) {
    if (lock != -1) CloseHandle(reinterpret_cast<HANDLE>(lock));
}

RunFolderState probe_run_folder(const std::filesystem::path& folder) {
    // The user's temporary folder is the user's own; a reparse point is
    // still never taken for a run folder.
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return RunFolderState::NotOurs;
    HANDLE h = CreateFileW((folder / L"lock").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return RunFolderState::NoLock;
        return error == ERROR_SHARING_VIOLATION ? RunFolderState::Live : RunFolderState::NotOurs;
    }
    CloseHandle(h);
    return RunFolderState::Dead;
}

}  // namespace corvane
