/*
 * Creates Windows files only under fresh names. create_new_file calls CreateFileW with CREATE_NEW,
 * create_new_sibling retries under generated hidden names while the name is taken, and write_all
 * feeds a buffer to WriteFile in bounded pieces.
 */
#include "platform/new_file_win.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace corvane {

std::expected<HANDLE, DWORD> create_new_file(const std::filesystem::path& path, DWORD share,
                                             SECURITY_ATTRIBUTES* security, DWORD flags) {
    // FILE_FLAG_OPEN_REPARSE_POINT is added to every caller's flags, so a reparse point at the
    // name is acted on itself rather than on its target.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, share, security, CREATE_NEW,
                           flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::unexpected(GetLastError());
    return h;
}

bool is_name_taken(DWORD error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

std::expected<NewSibling, DWORD> create_new_sibling(const std::filesystem::path& target,
                                                    DWORD share, SECURITY_ATTRIBUTES* security,
                                                    DWORD flags) {
    static std::atomic<unsigned> counter{0};
    for (unsigned attempt = 0;; ++attempt) {
        std::wstring name = L".";
        name += target.filename().native();
        name += L'.' + std::to_wstring(GetCurrentProcessId()) + L'-' + std::to_wstring(counter++) +
                L".tmp";
        std::filesystem::path path = target.parent_path() / name;
        auto h = create_new_file(path, share, security, flags);
        if (h) return NewSibling{std::move(path), *h};
        // Both ERROR_FILE_EXISTS and ERROR_ALREADY_EXISTS count as taken; any other error, or the
        // hundredth taken name, is returned.
        if (!is_name_taken(h.error()) || attempt == 99) return std::unexpected(h.error());
    }
}

bool write_all(HANDLE h, std::string_view bytes, DWORD& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a DWORD count, so each call asks for at most 1 << 24 bytes (16 MiB); a
        // 40 MiB buffer goes out in three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 24));
        DWORD wrote = 0;
        if (!WriteFile(h, bytes.data() + done, chunk, &wrote, nullptr)) {
            error = GetLastError();
            return false;
        }
        done += wrote;
    }
    return true;
}

}  // namespace corvane
