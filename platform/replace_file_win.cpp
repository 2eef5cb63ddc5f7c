/*
 * Replaces a file's contents on Windows. It fills a new sibling file through the FileWrite
 * callback, flushes and closes it, then moves it over the target. If any step fails, the sibling
 * is deleted and the first error is returned.
 */
#include <windows.h>

#include "platform/new_file_win.h"
#include "platform/replace_file.h"
#include "platform/wide_text_win.h"

namespace corvane {

// The new file takes the folder's inherited access, as any new file there
// would; MOVEFILE_REPLACE_EXISTING replaces a link at `target` itself.
std::expected<void, std::string> replace_file_streamed(
    const std::filesystem::path& target, const std::function<void(const FileWrite&)>& fill) {
    auto fresh = create_new_sibling(target, 0, nullptr, FILE_ATTRIBUTE_NORMAL);
    if (!fresh) return std::unexpected(win32_error_text(fresh.error()));
    DWORD error = ERROR_SUCCESS;
    fill([&](std::string_view bytes) {
        // Only the first error is kept; once it is set, the remaining pieces are skipped and the
        // callback returns false.
        if (error == ERROR_SUCCESS) write_all(fresh->handle, bytes, error);
        return error == ERROR_SUCCESS;
    });
    if (error == ERROR_SUCCESS && !FlushFileBuffers(fresh->handle)) error = GetLastError();
    // The handle is closed on every path before the move, and a close error counts only when
    // nothing failed earlier.
    if (!CloseHandle(fresh->handle) && error == ERROR_SUCCESS) error = GetLastError();
    // With MOVEFILE_WRITE_THROUGH, the call does not return until the move has reached the disk.
    if (error == ERROR_SUCCESS && !MoveFileExW(fresh->path.c_str(), target.c_str(),
                                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != ERROR_SUCCESS) {
        DeleteFileW(fresh->path.c_str());
        return std::unexpected(win32_error_text(error));
    }
    return {};
}

// The whole buffer goes to the new file as a single piece.
std::expected<void, std::string> replace_file_contents(const std::filesystem::path& target,
                                                       std::string_view bytes) {
    return replace_file_streamed(target, [bytes](const FileWrite& write) { write(bytes); });
}

}  // namespace corvane
