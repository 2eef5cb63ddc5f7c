#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/live_temp_files.h"
#include "platform/new_file_posix.h"
#include "platform/temp_file.h"
#include "platform/worker.h"

namespace corvane {
namespace {

const char* const kClosing = "the program is closing";

// The kernel copies this much between two looks at the stop request: a
// fraction of a second on the slowest disk, a few calls for a large file.
constexpr std::size_t kKernelChunk = std::size_t{16} << 20;

TempFileError os_error(int error) { return TempFileError{error == EEXIST, errno_text(error)}; }

// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The name is ours or the create fails: it never opens an existing file and
// never follows a link planted at the name, dangling or not. The file is
// recorded as live in the same step, so no moment exists in which it is on
// disk but unknown to the exit path.
std::expected<int, TempFileError> open_private(const std::filesystem::path& path) {
    std::expected<int, int> fd = std::unexpected(0);
    bool allowed = live_temp_files().create(path, [&] {
        fd = create_new_file(path, 0600);
        return fd.has_value();
    });
    if (!allowed) return std::unexpected(TempFileError{false, kClosing});
    if (!fd) return std::unexpected(os_error(fd.error()));
    return *fd;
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
    return std::unexpected(TempFileError{false, errno_text(error)});
}

// A copy the job was asked to stop ends as a failure, its file removed.
bool stopped() {
    errno = ECANCELED;
    return false;
}

// Plain read/write loop, for file systems that cannot copy in the kernel.
bool copy_by_buffer(int from, int to) {
    static constexpr std::size_t kChunk = 1 << 20;
    std::string buffer(kChunk, '\0');
    for (;;) {
        if (stop_requested()) return stopped();
        ssize_t n = ::read(from, buffer.data(), kChunk);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!write_all(to, std::string_view(buffer.data(), static_cast<std::size_t>(n))))
            return false;
    }
}

bool copy_contents(int from, int to) {
    bool copied_any = false;
    for (;;) {
        if (stop_requested()) return stopped();
        ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, kKernelChunk, 0);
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

// Copies the bytes [begin, end) of `from` to the same place in `to`, in the
// kernel where it can, else through a buffer. Stops early, without failing,
// when the source ends sooner (it shrank while being copied).
bool copy_range(int from, int to, off_t begin, off_t end) {
    static constexpr std::size_t kChunk = 1 << 20;
    std::string buffer;
    off_t at = begin;
    bool kernel = true;
    while (at < end) {
        if (stop_requested()) return stopped();
        const std::size_t want =
            static_cast<std::size_t>(std::min<off_t>(end - at, off_t{kKernelChunk}));
        if (kernel) {
            off_t in = at, out = at;
            ssize_t n = ::copy_file_range(from, &in, to, &out, want, 0);
            if (n > 0) {
                at += n;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            bool unsupported = n == 0 || errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                               errno == EOPNOTSUPP || errno == EPERM;
            if (!unsupported) return false;
            // 0 may be a file system that cannot copy in the kernel, not the
            // end of the file: the buffer tells.
            kernel = false;
            buffer.resize(kChunk);
        }
        ssize_t n = ::pread(from, buffer.data(), std::min(want, kChunk), at);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w =
                ::pwrite(to, buffer.data() + done, static_cast<std::size_t>(n - done), at + done);
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += w;
        }
        at += n;
    }
    return true;
}

// Copies only the data of a sparse file, leaving its holes as holes in the
// copy (which reads the same: a hole reads as zeros), so a file that claims
// a gigabyte and holds a few pages costs a few pages. Gives none when the
// file system cannot tell data from holes, for a plain copy instead.
std::optional<bool> copy_sparse(int from, int to) {
    struct stat st;
    if (::fstat(from, &st) != 0) return false;
    // Some file systems give no size for a file that holds bytes; the plain
    // copy reads it to its end.
    if (st.st_size == 0) return std::nullopt;
    off_t pos = 0;
    for (;;) {
        off_t data = ::lseek(from, pos, SEEK_DATA);
        if (data < 0 && errno == ENXIO) break;  // only a hole, if anything, is left
        if (data < 0) return pos == 0 ? std::nullopt : std::optional<bool>(false);
        off_t hole = ::lseek(from, data, SEEK_HOLE);
        if (hole < 0) return false;
        if (!copy_range(from, to, data, hole)) return false;
        pos = hole;
    }
    if (::fstat(from, &st) != 0) return false;
    return ::ftruncate(to, std::max<off_t>(st.st_size, pos)) == 0;
}

bool copy_keeping_holes(int from, int to) {
    std::optional<bool> sparse = copy_sparse(from, to);
    if (sparse) return *sparse;
    return copy_contents(from, to);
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
    if (S_ISDIR(st.st_mode)) return std::unexpected(TempFileError{false, errno_text(EISDIR)});
    if (!S_ISREG(st.st_mode)) return std::unexpected(TempFileError{false, "Not a regular file"});
    // Regular files ignore O_NONBLOCK, but clear it so nothing depends on that.
    ::fcntl(from.fd, F_SETFL, 0);

    auto created = open_private(destination);
    if (!created) return std::unexpected(created.error());
    Descriptor to{*created};
    bool ok = copy_keeping_holes(from.fd, to.fd);
    int error = errno;
    int closed = ::close(to.fd);
    to.fd = -1;
    if (ok && closed != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        remove_private_file(destination);
        return std::unexpected(TempFileError{false, errno_text(error)});
    }
    // The exit path removed the file while it was being filled.
    if (live_temp_files().closed()) return std::unexpected(TempFileError{false, kClosing});
    return {};
}

}  // namespace corvane
