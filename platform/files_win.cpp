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

std::expected<std::vector<FolderEntry>, std::string> list_folder(
    const std::filesystem::path& folder) {
    // "" / "*" would be the pattern "*", a listing of the working folder.
    if (folder.empty()) return std::unexpected(win32_error_text(ERROR_PATH_NOT_FOUND));
    const std::filesystem::path pattern = folder / L"*";
    WIN32_FIND_DATAW data;
    SearchHandle search{FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH)};
    if (search.handle == INVALID_HANDLE_VALUE) {
        // An empty folder still lists "." and ".."; only a root can answer
        // "no files" and still be a folder.
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND && is_folder(folder)) return std::vector<FolderEntry>{};
        return std::unexpected(win32_error_text(error));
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

std::expected<bool, std::string> test_file(const std::filesystem::path& path) {
    FileHandle file{open_for_query(path)};
    if (file.handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_INVALID_NAME || error == ERROR_DIRECTORY || error == ERROR_BAD_PATHNAME)
            return false;
        return std::unexpected(win32_error_text(error));
    }
    return is_file(path);
}

bool is_too_long(const std::filesystem::path& path) {
    FileHandle file{open_for_query(path)};
    return file.handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILENAME_EXCED_RANGE;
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

bool is_link(const std::filesystem::path& path) {
    FileHandle file{
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE) return false;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(file.handle, FileAttributeTagInfo, &tag, sizeof tag))
        return false;
    return classify_entry(tag.FileAttributes, tag.ReparseTag).is_link;
}

std::optional<std::uint64_t> allocated_file_bytes(const std::filesystem::path& path) {
    DWORD high = 0;
    const DWORD low = GetCompressedFileSizeW(path.c_str(), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return std::nullopt;
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

std::expected<std::string, FileReadError> read_regular_file(const std::filesystem::path& path,
                                                            std::uint64_t max_bytes) {
    // A reparse point at the last component is opened itself, never what it
    // names; folders open too (backup semantics) so they can be told apart.
    FileHandle file{CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN,
        nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool absent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                            error == ERROR_INVALID_NAME || error == ERROR_DIRECTORY ||
                            error == ERROR_BAD_PATHNAME;
        return std::unexpected(FileReadError{
            absent ? FileReadProblem::Absent : FileReadProblem::Failed, win32_error_text(error)});
    }
    // Devices (NUL, CON, COM1) and pipes open as well: only a disk file is read.
    if (GetFileType(file.handle) != FILE_TYPE_DISK)
        return std::unexpected(FileReadError{FileReadProblem::NotRegular, "not a disk file"});
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(file.handle, FileAttributeTagInfo, &tag, sizeof tag))
        return std::unexpected(
            FileReadError{FileReadProblem::Failed, win32_error_text(GetLastError())});
    const EntryKind kind = classify_entry(tag.FileAttributes, tag.ReparseTag);
    if (kind.is_link)
        return std::unexpected(
            FileReadError{FileReadProblem::Link, "is a symbolic link or junction"});
    if (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return std::unexpected(FileReadError{FileReadProblem::NotRegular, "is a folder"});
    auto too_large = [](std::uint64_t bytes) {
        return std::unexpected(FileReadError{FileReadProblem::TooLarge, "file too large", bytes});
    };
    std::string contents;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.handle, &size) && size.QuadPart > 0) {
        if (static_cast<std::uint64_t>(size.QuadPart) > max_bytes)
            return too_large(static_cast<std::uint64_t>(size.QuadPart));
        // The size is a hint only (a sparse file may claim far more than it
        // holds), so the reservation is capped.
        contents.reserve(static_cast<std::size_t>(std::min<LONGLONG>(size.QuadPart, 64 << 20)));
    }
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.handle, buffer, sizeof buffer, &got, nullptr))
            return std::unexpected(
                FileReadError{FileReadProblem::Failed, win32_error_text(GetLastError())});
        if (got == 0) return contents;
        if (contents.size() + got > max_bytes) return too_large(contents.size() + got);
        contents.append(buffer, got);
    }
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
