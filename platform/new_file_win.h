// New files on Windows, made the one careful way the file services here
// share (private files, temporary copies, whole-file replacement): always
// under a name that did not exist before (CREATE_NEW), and a reparse point
// at the name is never written through.
#pragma once

#include <windows.h>

#include <expected>
#include <filesystem>
#include <string_view>

namespace corvane {

// Creates `path` as a new file open for writing, shared as `share` says,
// with `security` (null: the folder's inherited access) and the FILE_*
// attributes and flags in `flags`. Gives the handle, which the caller
// closes, or the Win32 error code.
std::expected<HANDLE, DWORD> create_new_file(const std::filesystem::path& path, DWORD share,
                                             SECURITY_ATTRIBUTES* security, DWORD flags);

// Whether a failed create_new_file found something of that name already.
bool is_name_taken(DWORD error);

struct NewSibling {
    std::filesystem::path path;
    HANDLE handle = INVALID_HANDLE_VALUE;  // the caller closes it
};

// A new file beside `target`, made by create_new_file under a hidden name of
// its own (".NAME.PID-N.tmp": the process id keeps other processes apart, the
// count this one's writers), passing over names a process that died left
// behind (up to 100). Fails with the error code of the last try.
std::expected<NewSibling, DWORD> create_new_sibling(const std::filesystem::path& target,
                                                    DWORD share, SECURITY_ATTRIBUTES* security,
                                                    DWORD flags);

// Writes `bytes` whole. False with the error code in `error` when a write
// fails.
bool write_all(HANDLE h, std::string_view bytes, DWORD& error);

}  // namespace corvane
