#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/new_file_posix.h"
#include "platform/run_folder_os.h"

namespace corvane {

unsigned long current_process_id() { return static_cast<unsigned long>(::getpid()); }

std::expected<RunLockHandle, RunFolderError> make_locked_folder(
    const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0) {
        int error = errno;
        return std::unexpected(RunFolderError{error == EEXIST, errno_text(error)});
    }
    // Closed on exec: a child process (curl) must not keep the run alive.
    auto fd = create_new_file(folder / "lock", 0600);
    if (!fd) {
        ::rmdir(folder.c_str());
        return std::unexpected(RunFolderError{false, errno_text(fd.error())});
    }
    if (::flock(*fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(*fd);
        ::unlink((folder / "lock").c_str());
        ::rmdir(folder.c_str());
        return std::unexpected(RunFolderError{false, errno_text(error)});
    }
    return *fd;
}

void release_run_lock(RunLockHandle lock) {
    if (lock >= 0) ::close(static_cast<int>(lock));
}

RunFolderState probe_run_folder(const std::filesystem::path& folder) {
    // The temporary folder is shared: only a real folder of our own counts
    // (in a sticky folder nobody else can swap it for something else).
    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return RunFolderState::NotOurs;
    int fd = ::open((folder / "lock").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? RunFolderState::NoLock : RunFolderState::NotOurs;
    // A second open of the file is a lock of its own: it conflicts with the
    // live run's, this process's included.
    bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free ? RunFolderState::Dead : RunFolderState::Live;
}

}  // namespace corvane
