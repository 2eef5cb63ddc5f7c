#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/files.h"

namespace corvane {
namespace {

// Closes the listing handle on every way out.
struct FolderHandle {
    DIR* dir;
    ~FolderHandle() {
        if (dir) closedir(dir);
    }
};

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

FileReadError read_error(FileReadProblem problem, int error) {
    return FileReadError{problem, std::generic_category().message(error)};
}

}  // namespace

std::expected<std::vector<FolderEntry>, std::string> list_folder(
    const std::filesystem::path& folder) {
    FolderHandle handle{opendir(folder.c_str())};
    if (!handle.dir) return std::unexpected(std::generic_category().message(errno));
    std::vector<FolderEntry> entries;
    while (dirent* e = readdir(handle.dir)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        FolderEntry entry{name};
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            // Some file systems give no type with the listing; ask for the
            // entry itself, never what a link points to.
            struct stat st;
            if (fstatat(dirfd(handle.dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        entry.is_folder = type == DT_DIR;
        entry.is_link = type == DT_LNK;
        entries.push_back(std::move(entry));
    }
    // A read error ends the listing; what was read so far stands.
    return entries;
}

bool is_link(const std::filesystem::path& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool is_folder(const std::filesystem::path& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::expected<bool, std::string> test_file(const std::filesystem::path& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return false;
    return std::unexpected(std::generic_category().message(error));
}

bool is_too_long(const std::filesystem::path& path) {
    struct stat st;
    return stat(path.c_str(), &st) != 0 && errno == ENAMETOOLONG;
}

bool is_file(const std::filesystem::path& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::uint64_t> allocated_file_bytes(const std::filesystem::path& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || st.st_blocks < 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_blocks) * 512;
}

std::expected<std::string, FileReadError> read_regular_file(const std::filesystem::path& path,
                                                            std::uint64_t max_bytes) {
    // O_NONBLOCK keeps a pipe without a writer from holding the open, and
    // O_NOCTTY a terminal from becoming ours; only a regular file is read.
    Descriptor file{
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) {
        int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return std::unexpected(read_error(FileReadProblem::Absent, error));
        if (error == ELOOP) return std::unexpected(read_error(FileReadProblem::Link, error));
        // Only to tell a file that refused to open from a name that cannot
        // even be looked at (a folder on the way that is closed to us).
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0)
            return std::unexpected(read_error(FileReadProblem::Absent, error));
        return std::unexpected(read_error(FileReadProblem::Failed, error));
    }
    struct stat st;
    if (::fstat(file.fd, &st) != 0)
        return std::unexpected(read_error(FileReadProblem::Failed, errno));
    if (!S_ISREG(st.st_mode))
        return std::unexpected(
            read_error(FileReadProblem::NotRegular, S_ISDIR(st.st_mode) ? EISDIR : EINVAL));
    auto too_large = [](std::uint64_t size) {
        return std::unexpected(FileReadError{FileReadProblem::TooLarge, "file too large", size});
    };
    if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > max_bytes)
        return too_large(static_cast<std::uint64_t>(st.st_size));
    // Regular files ignore O_NONBLOCK; cleared so that nothing depends on it.
    ::fcntl(file.fd, F_SETFL, 0);
    std::string contents;
    // The size is a hint only (a sparse file may claim far more than it
    // holds), so the reservation is capped.
    constexpr off_t kMaxReserve = 64 << 20;
    if (st.st_size > 0)
        contents.reserve(static_cast<std::size_t>(std::min(st.st_size, kMaxReserve)));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n == 0) return contents;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(read_error(FileReadProblem::Failed, errno));
        }
        if (contents.size() + static_cast<std::size_t>(n) > max_bytes)
            return too_large(contents.size() + static_cast<std::size_t>(n));
        contents.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string path_bytes(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path path_from_bytes(std::string_view bytes) {
    return std::filesystem::path(std::string(bytes));
}

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

}  // namespace corvane
