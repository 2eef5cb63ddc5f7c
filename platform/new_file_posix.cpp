/*
 * Creates POSIX files only under fresh names. create_new_file opens with O_CREAT and O_EXCL,
 * create_new_sibling retries it under generated hidden names, and write_all pushes a buffer
 * through a descriptor until it is done.
 */
#include "platform/new_file_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace corvane {

std::string errno_text(int error) { return std::generic_category().message(error); }

std::expected<int, int> create_new_file(const std::filesystem::path& path, mode_t mode) {
    // O_EXCL makes the name ours or fails, and never follows a link at the
    // name, dangling or not (O_NOFOLLOW says so outright).
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) return std::unexpected(errno);
    return fd;
}

std::expected<NewSibling, int> create_new_sibling(const std::filesystem::path& target,
                                                  mode_t mode) {
    // Shared by all threads, so no two writers in this process get the same count; for example,
    // target /d/log with pid 42 and count 3 gives /d/.log.42-3.tmp.
    static std::atomic<unsigned> counter{0};
    for (unsigned attempt = 0;; ++attempt) {
        std::string name = ".";
        name += target.filename().native();
        name += '.' + std::to_string(::getpid()) + '-' + std::to_string(counter++) + ".tmp";
        std::filesystem::path path = target.parent_path() / name;
        auto fd = create_new_file(path, mode);
        if (fd) return NewSibling{std::move(path), *fd};
        // Only a taken name is retried; any other errno, or the hundredth EEXIST, ends the loop.
        if (fd.error() != EEXIST || attempt == 99) return std::unexpected(fd.error());
    }
}

bool write_all(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // After a short write, the pointer moves past the n bytes written and the loop asks for
        // the rest.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace corvane
