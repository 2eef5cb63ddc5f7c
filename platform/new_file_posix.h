// New files on POSIX, made the one careful way the file services here share
// (private files, temporary copies, whole-file replacement): always under a
// name that did not exist before, so an existing file, or a link someone
// planted at the name, is never opened, written through or followed.
#pragma once

#include <sys/types.h>

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvane {

// The system's description of an errno value.
std::string errno_text(int error);

// Creates `path` as a new file open for writing, with `mode` (narrowed by
// the umask), closed on exec. Gives the descriptor, which the caller closes,
// or the errno: EEXIST when anything of that name exists, a link (dangling
// or not) included.
std::expected<int, int> create_new_file(const std::filesystem::path& path, mode_t mode);

struct NewSibling {
    std::filesystem::path path;
    int fd = -1;  // the caller closes it
};

// A new file beside `target`, made by create_new_file under a hidden name of
// its own (".NAME.PID-N.tmp": the process id keeps other processes apart, the
// count this one's writers), passing over names a process that died left
// behind (up to 100). Fails with the errno of the last try.
std::expected<NewSibling, int> create_new_sibling(const std::filesystem::path& target, mode_t mode);

// Writes `bytes` whole, going on after interruptions and short writes. False
// with errno set when a write fails.
bool write_all(int fd, std::string_view bytes);

}  // namespace corvane
