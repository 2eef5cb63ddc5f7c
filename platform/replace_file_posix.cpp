#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/replace_file.h"

namespace corvane {
namespace {

std::string os_error_text(int error) { return std::generic_category().message(error); }

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A hidden name beside `target` that no other writer of this process picks
// and that another process's id keeps apart; the exclusive create settles
// a clash with a file left behind by a process that died.
std::filesystem::path sibling_name(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name = ".";
    name += target.filename().native();
    name += '.' + std::to_string(::getpid()) + '-' + std::to_string(counter++) + ".tmp";
    return target.parent_path() / name;
}

}  // namespace

std::expected<void, std::string> replace_file_contents(const std::filesystem::path& target,
                                                       std::string_view bytes) {
    constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
    struct stat old;
    const bool keep_mode = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    std::filesystem::path fresh;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0; ++attempt) {
        fresh = sibling_name(target);
        fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd < 0 && (errno != EEXIST || attempt == 99))
            return std::unexpected(os_error_text(errno));
    }

    int error = 0;
    if (keep_mode) ::fchmod(fd, old.st_mode & 07777);  // best effort: the bytes matter more
    if (!write_all(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(fresh.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(fresh.c_str());
        return std::unexpected(os_error_text(error));
    }
    return {};
}

}  // namespace corvane
