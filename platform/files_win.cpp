#include "platform/files_win.h"

#include <windows.h>

#include "platform/files.h"
#include "platform/wide_text_win.h"

namespace corvane {
namespace {

// Closes the search handle on every way out.
struct SearchHandle {
    HANDLE handle;
    ~SearchHandle() {
        if (handle != INVALID_HANDLE_VALUE) FindClose(handle);
    }
};

struct FileHandle {
    HANDLE handle;
    ~FileHandle() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

// Opens `path` for queries only, following links; a folder opens too.
HANDLE open_for_query(const std::filesystem::path& path) {
    return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

EntryKind classify_entry(std::uint32_t attributes, std::uint32_t reparse_tag) {
    EntryKind kind;
    kind.is_link =
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(reparse_tag);
    kind.is_folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !kind.is_link;
    return kind;
}

std::optional<std::vector<FolderEntry>> list_folder(const std::filesystem::path& folder) {
    const std::filesystem::path pattern = folder / L"*";
    WIN32_FIND_DATAW data;
    SearchHandle search{FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH)};
    if (search.handle == INVALID_HANDLE_VALUE) {
        // An empty folder still lists "." and ".."; only a root can answer
        // "no files" and still be a folder.
        if (GetLastError() == ERROR_FILE_NOT_FOUND && is_folder(folder))
            return std::vector<FolderEntry>{};
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    do {
        const std::wstring_view name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        // dwReserved0 holds the reparse tag exactly when the entry is a reparse point.
        const EntryKind kind = classify_entry(data.dwFileAttributes, data.dwReserved0);
        entries.push_back({std::filesystem::path(name), kind.is_folder, kind.is_link});
    } while (FindNextFileW(search.handle, &data));
    // A read error ends the listing; what was read so far stands.
    return entries;
}

bool is_folder(const std::filesystem::path& path) {
    FileHandle file{open_for_query(path)};
    if (file.handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(file.handle, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool is_file(const std::filesystem::path& path) {
    FileHandle file{open_for_query(path)};
    if (file.handle == INVALID_HANDLE_VALUE) return false;
    // Devices (NUL, CON, COM1) and pipes open too; only a disk file holds contents.
    if (GetFileType(file.handle) != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(file.handle, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string path_bytes(const std::filesystem::path& path) { return to_utf8(path.native()); }

std::filesystem::path path_from_bytes(std::string_view bytes) {
    return std::filesystem::path(to_wide(bytes));
}

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
    const std::wstring wide_mode = to_wide(mode);
    return _wfopen(path.c_str(), wide_mode.c_str());
}

}  // namespace corvane
