/*
 * Replaces a file's contents on POSIX. It keeps the target's permission bits, fills a new sibling
 * file through the FileWrite callback, then runs fsync, close and rename over the target. On any
 * failure the sibling is unlinked and the first errno is reported.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/new_file_posix.h"
#include "platform/replace_file.h"

namespace corvane {

std::expected<void, std::string> replace_file_streamed(
    const std::filesystem::path& target, const std::function<void(const FileWrite&)>& fill) {
    constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
    struct stat old;
    // lstat looks at the name itself, so a link at the target never lends its mode; only a regular
    // file does.
    const bool keep_mode = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    auto fresh = create_new_sibling(target, kNewFileMode);
    if (!fresh) return std::unexpected(errno_text(fresh.error()));
    int error = 0;
    if (keep_mode) ::fchmod(fresh->fd, old.st_mode & 07777);  // best effort: the bytes matter more
    fill([&](std::string_view bytes) {
        // Only the first errno is kept; once it is set, later pieces are dropped and the callback
        // returns false.
        if (error == 0 && !write_all(fresh->fd, bytes)) error = errno;
        return error == 0;
    });
    if (error == 0 && ::fsync(fresh->fd) != 0) error = errno;
    // The descriptor is closed even after an earlier error, so it is never leaked.
    if (::close(fresh->fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(fresh->path.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(fresh->path.c_str());
        return std::unexpected(errno_text(error));
    }
    return {};
}

std::expected<void, std::string> replace_file_contents(const std::filesystem::path& target,
                                                       std::string_view bytes) {
    return replace_file_streamed(target, [bytes](const FileWrite& write) { write(bytes); });
}

}  // namespace corvane
