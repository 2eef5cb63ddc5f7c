#include <windows.h>

#include <atomic>
#include <string>

#include "platform/replace_file.h"
#include "platform/wide_text_win.h"

namespace corvane {
namespace {

// A hidden name beside `target` that no other writer of this process picks
// and that another process's id keeps apart; the exclusive create settles a
// clash with a file left behind by a process that died.
std::filesystem::path sibling_name(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::wstring name = L".";
    name += target.filename().native();
    name +=
        L'.' + std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(counter++) + L".tmp";
    return target.parent_path() / name;
}

}  // namespace

// The new file takes the folder's inherited access, as any new file there
// would; MOVEFILE_REPLACE_EXISTING replaces a link at `target` itself.
std::expected<void, std::string> replace_file_contents(const std::filesystem::path& target,
                                                       std::string_view bytes) {
    std::filesystem::path fresh;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; h == INVALID_HANDLE_VALUE; ++attempt) {
        fresh = sibling_name(target);
        h = CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_EXISTS || attempt == 99)
                return std::unexpected(win32_error_text(error));
        }
    }
    DWORD error = ERROR_SUCCESS;
    std::size_t done = 0;
    while (error == ERROR_SUCCESS && done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 24));
        DWORD wrote = 0;
        if (!WriteFile(h, bytes.data() + done, chunk, &wrote, nullptr)) error = GetLastError();
        done += wrote;
    }
    if (error == ERROR_SUCCESS && !FlushFileBuffers(h)) error = GetLastError();
    if (!CloseHandle(h) && error == ERROR_SUCCESS) error = GetLastError();
    if (error == ERROR_SUCCESS && !MoveFileExW(fresh.c_str(), target.c_str(),
                                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != ERROR_SUCCESS) {
        DeleteFileW(fresh.c_str());
        return std::unexpected(win32_error_text(error));
    }
    return {};
}

}  // namespace corvane
