/*
 * Implements the POSIX private-file services on top of new_file_posix.h. Folders are made, then
 * checked and narrowed through one descriptor opened without following links. Private files go
 * through create_new_file, appends use a single O_APPEND write, and the writability probe is a new
 * sibling that is unlinked at once.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/new_file_posix.h"
#include "platform/private_files.h"

namespace corvane {
namespace fs = std::filesystem;
namespace {

std::string refused(const fs::path& folder, std::string_view why) {
    return folder.native() + " " + std::string(why);
}

}  // namespace

std::expected<void, PrivateFolderError> ensure_private_folder(const fs::path& folder) {
    std::error_code ec;
    if (folder.has_parent_path()) {
        // Parents are made with the default mode; only the last folder is created 0700 and
        // checked.
        fs::create_directories(folder.parent_path(), ec);
        if (ec) return std::unexpected(PrivateFolderError{true, ec.message()});
    }
    // EEXIST is not an error here: an existing name goes on to the checks below, which decide
    // whether it is accepted.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::unexpected(PrivateFolderError{true, errno_text(errno)});

    // Open the folder itself without following a link, then judge what was
    // opened: the checks and the narrowing act on the same folder.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        struct stat st;
        // With O_NOFOLLOW, a link at the name fails the open, so lstat tells that case apart to
        // give a clearer message.
        if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return std::unexpected(
                PrivateFolderError{false, refused(folder, "is a symbolic link")});
        if (error == ENOTDIR)
            return std::unexpected(PrivateFolderError{false, refused(folder, "is not a folder")});
        return std::unexpected(PrivateFolderError{false, refused(folder, errno_text(error))});
    }
    struct stat st;
    int stat_result = ::fstat(fd, &st);
    int stat_error = errno;
    std::expected<void, PrivateFolderError> result;
    if (stat_result != 0) {
        result =
            std::unexpected(PrivateFolderError{false, refused(folder, errno_text(stat_error))});
    } else if (st.st_uid != ::geteuid()) {
        result =
            std::unexpected(PrivateFolderError{false, refused(folder, "belongs to another user")});
    } else if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        result = std::unexpected(
            PrivateFolderError{false, refused(folder, "is writable by other users")});
    } else if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        // Any other mode, for example 0755, is narrowed to 0700 on the same descriptor that was
        // checked.
        result = std::unexpected(PrivateFolderError{false, refused(folder, errno_text(errno))});
    }
    ::close(fd);
    return result;
}

std::expected<void, NewFileError> write_new_private_file(const fs::path& path,
                                                         std::string_view bytes) {
    auto fd = create_new_file(path, 0600);
    if (!fd)
        return std::unexpected(NewFileError{fd.error() == EEXIST, false, errno_text(fd.error())});
    bool ok = write_all(*fd, bytes);
    // errno from a failed write is saved before close can overwrite it.
    int error = errno;
    // A close error counts only when the write succeeded, so the first failure's text is the one
    // reported.
    if (::close(*fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) return std::unexpected(NewFileError{false, true, errno_text(error)});
    return {};
}

std::expected<void, std::string> append_to_file(const fs::path& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return std::unexpected(errno_text(errno));
    // One write: with O_APPEND the kernel places it whole at the end.
    ssize_t n;
    // Retries only when interrupted before anything was written; a partial count is reported as a
    // short write rather than continued, which keeps the append a single write.
    while ((n = ::write(fd, bytes.data(), bytes.size())) < 0 && errno == EINTR) {
    }
    int error = errno;
    ::close(fd);
    if (n < 0) return std::unexpected(errno_text(error));
    if (static_cast<std::size_t>(n) != bytes.size()) return std::unexpected("short write");
    return {};
}

std::expected<void, std::string> check_folder_writable(const fs::path& folder) {
    // The probe is a hidden, uniquely numbered sibling of folder/corvane-write-check, so a
    // leftover probe from another run does not block it.
    auto probe = create_new_sibling(folder / "corvane-write-check", 0600);
    if (!probe) return std::unexpected(errno_text(probe.error()));
    ::close(probe->fd);
    if (::unlink(probe->path.c_str()) != 0) return std::unexpected(errno_text(errno));
    return {};
}

}  // namespace corvane
