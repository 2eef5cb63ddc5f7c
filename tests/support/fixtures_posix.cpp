/*
 * Gives the POSIX side of the test fixtures: making a file only if it is new, the strerror text
 * for a missing file, counting this process's descriptors open on a file, an lstat snapshot of one
 * entry, and a TreeWatch built on inotify. TreeWatch's constructor opens one non-blocking inotify
 * descriptor and adds a watch for the root and for each real subfolder, storing each watch
 * descriptor's folder path in State. events() later drains that descriptor and uses the map to
 * turn each event into a "path: mask N" line.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/fixtures.h"

namespace corvane::test {
namespace {

std::int64_t nanoseconds(const timespec& t) {
    // Seconds and nanoseconds become one count: tv_sec 2 with tv_nsec 500 gives 2000000500.
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

bool create_new_file(const fs::path& path) {
    // O_EXCL with O_CREAT makes open fail when the path already exists, so true means this call
    // made the file. The descriptor is closed at once, leaving an empty file with mode 0600.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::string missing_file_text() { return std::strerror(ENOENT); }

bool TreeWatch::sees_opens_for_writing() { return true; }

int open_handles_on(const fs::path& file) {
    int count = 0;
    std::error_code ec;
    auto target = fs::canonical(file, ec);
    // Each entry of /proc/self/fd links to whatever one of this process's descriptors has open, so
    // two descriptors on the file give 2.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        std::error_code link_ec;
        if (fs::read_symlink(entry.path(), link_ec) == target) ++count;
    }
    return count;
}

EntryState entry_state(const fs::path& path) {
    struct stat st;
    EntryState e;
    // lstat does not follow a final symlink, so a link is described as itself. On failure the
    // default EntryState comes back untouched.
    if (::lstat(path.c_str(), &st) != 0) return e;
    // Anything that is not a regular file, folder or link, such as a socket or device, reads as
    // 'o'.
    e.kind = S_ISREG(st.st_mode)   ? 'f'
             : S_ISDIR(st.st_mode) ? 'd'
             : S_ISLNK(st.st_mode) ? 'l'
                                   : 'o';
    e.size = static_cast<std::uint64_t>(st.st_size);
    e.inode = st.st_ino;
    e.links = st.st_nlink;
    e.mode = st.st_mode;
    e.owner = st.st_uid;
    e.mtime_ns = nanoseconds(st.st_mtim);
    e.ctime_ns = nanoseconds(st.st_ctim);
    // Only a regular file whose owner read bit is set is read and hashed. A link's hash is of its
    // target text, not of what it points to.
    if (e.kind == 'f' && (st.st_mode & S_IRUSR)) e.hash = content_hash(read_file(path));
    if (e.kind == 'l') e.hash = content_hash(fs::read_symlink(path).string());
    return e;
}

struct TreeWatch::State {
    int fd = -1;
    std::map<int, std::string> folders;
};

TreeWatch::TreeWatch(const fs::path& root) : state_(std::make_unique<State>()) {
    int& fd = state_->fd;
    std::map<int, std::string>& folders = state_->folders;
    // Non-blocking, so events() can read until the queue is empty instead of waiting.
    fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        ADD_FAILURE() << "inotify_init1: " << std::strerror(errno);
        return;
    }
    constexpr std::uint32_t mask = IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                   IN_DELETE_SELF | IN_MOVED_FROM | IN_MOVED_TO | IN_MOVE_SELF;
    // An inotify watch covers one folder, not its subtree, so each folder gets its own watch. The
    // wd it returns keys that folder's path for events().
    auto watch = [&](const fs::path& folder) {
        int wd = ::inotify_add_watch(fd, folder.c_str(), mask);
        if (wd < 0)
            ADD_FAILURE() << "inotify_add_watch " << folder << ": " << std::strerror(errno);
        else
            folders[wd] = folder.string();
    };
    watch(root);
    std::error_code ec;
    // Errors end the walk instead of throwing. Symlinked folders are skipped, and folders made
    // after construction get no watch.
    for (fs::recursive_directory_iterator it(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory() && !it->is_symlink()) watch(it->path());
}

TreeWatch::~TreeWatch() {
    if (state_->fd >= 0) ::close(state_->fd);
}

std::vector<std::string> TreeWatch::events() {
    std::vector<std::string> seen;
    const int fd = state_->fd;
    std::map<int, std::string>& folders = state_->folders;
    // Aligned so the bytes can be read in place as inotify_event records.
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // With IN_NONBLOCK, read returns -1 once the queue is empty, which ends the loop.
        if (n <= 0) break;
        for (char* p = buffer; p < buffer + n;) {
            auto* e = reinterpret_cast<inotify_event*>(p);
            // len is 0 for an event on the watched folder itself, which gives "folder/". Otherwise
            // name holds len bytes, null-padded.
            std::string name = folders[e->wd] + "/" + (e->len ? e->name : "");
            seen.push_back(name + ": mask " + std::to_string(e->mask));
            // Each record is the fixed header plus len bytes of name, so this steps to the next
            // record.
            p += sizeof(inotify_event) + e->len;
        }
    }
    return seen;
}

}  // namespace corvane::test
