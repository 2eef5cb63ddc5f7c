#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/live_temp_files.h"
#include "platform/temp_file.h"

namespace corvane {
namespace {

std::string os_error_text(int error) { return std::generic_category().message(error); }

const char* const kClosing = "the program is closing";

TempFileError os_error(int error) { return TempFileError{error == EEXIST, os_error_text(error)}; }

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// O_EXCL makes the name ours or fails: it never opens an existing file and
// never follows a link planted at the name, dangling or not. The file is
// recorded as live in the same step, so no moment exists in which it is on
// disk but unknown to the exit path.
std::expected<int, TempFileError> open_private(const std::filesystem::path& path) {
    int fd = -1;
    int error = 0;
    bool allowed = live_temp_files().create(path, [&] {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        error = errno;
        return fd >= 0;
    });
    if (!allowed) return std::unexpected(TempFileError{false, kClosing});
    if (fd < 0) return std::unexpected(os_error(error));
    return fd;
}

// Opens a file for reading only. O_NONBLOCK keeps a pipe planted at the name
// from hanging the open; the caller checks that it is a regular file.
std::expected<int, TempFileError> open_source(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) return fd;
    int error = errno;
    struct stat st;
    if (error == ELOOP && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return std::unexpected(TempFileError{false, "Is a symbolic link (not followed)"});
    return std::unexpected(TempFileError{false, os_error_text(error)});
}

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

// Plain read/write loop, for file systems that cannot copy in the kernel.
bool copy_by_buffer(int from, int to) {
    static constexpr std::size_t kChunk = 1 << 20;
    std::string buffer(kChunk, '\0');
    for (;;) {
        ssize_t n = ::read(from, buffer.data(), kChunk);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!write_all(to, buffer.data(), static_cast<std::size_t>(n))) return false;
    }
}

bool copy_contents(int from, int to) {
    bool copied_any = false;
    for (;;) {
        ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        // Some file systems answer 0 at once for a file that is not empty;
        // only a copy that moved bytes may trust its end of file.
        if (n == 0) return copied_any || copy_by_buffer(from, to);
        if (n > 0) {
            copied_any = true;
            continue;
        }
        if (errno == EINTR) continue;
        bool unsupported = errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                           errno == EOPNOTSUPP || errno == EPERM;
        if (unsupported && !copied_any) return copy_by_buffer(from, to);
        return false;
    }
}

}  // namespace

std::expected<std::filesystem::path, std::string> temp_folder() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) return std::unexpected(ec.message());
    return folder;
}

std::expected<void, TempFileError> create_private_file(const std::filesystem::path& path) {
    auto opened = open_private(path);
    if (!opened) return std::unexpected(opened.error());
    Descriptor file{*opened};
    return {};
}

std::expected<void, TempFileError> copy_to_private_file(const std::filesystem::path& source,
                                                        const std::filesystem::path& destination) {
    auto opened = open_source(source);
    if (!opened) return std::unexpected(opened.error());
    Descriptor from{*opened};
    struct stat st;
    if (::fstat(from.fd, &st) != 0) return std::unexpected(os_error(errno));
    if (S_ISDIR(st.st_mode)) return std::unexpected(TempFileError{false, os_error_text(EISDIR)});
    if (!S_ISREG(st.st_mode)) return std::unexpected(TempFileError{false, "Not a regular file"});
    // Regular files ignore O_NONBLOCK, but clear it so nothing depends on that.
    ::fcntl(from.fd, F_SETFL, 0);

    auto created = open_private(destination);
    if (!created) return std::unexpected(created.error());
    Descriptor to{*created};
    bool ok = copy_contents(from.fd, to.fd);
    int error = errno;
    int closed = ::close(to.fd);
    to.fd = -1;
    if (ok && closed != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        remove_private_file(destination);
        return std::unexpected(TempFileError{false, os_error_text(error)});
    }
    // The exit path removed the file while it was being filled.
    if (live_temp_files().closed()) return std::unexpected(TempFileError{false, kClosing});
    return {};
}

void remove_private_file(const std::filesystem::path& path) { live_temp_files().remove(path); }

void remove_live_temp_files() { live_temp_files().remove_all(); }

}  // namespace corvane
