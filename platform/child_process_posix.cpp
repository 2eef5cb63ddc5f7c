#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/child_process.h"
#include "platform/child_process_os.h"

extern char** environ;

namespace corvane {
namespace fs = std::filesystem;
namespace {

std::string os_error_text(int error) { return std::generic_category().message(error); }

ChildError os_error(int error) { return ChildError{false, os_error_text(error)}; }

struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    void reset() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// argv for exec: the program's path first, then the arguments; the strings
// stay owned by the caller.
std::vector<char*> argv_of(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Reads both pipes until each reaches its end, whichever fills first, and
// hands every piece to `collector`. Returns 0, or the errno of a failed poll;
// stops early (returning 0) when the collector takes no more.
int drain(int out_fd, int err_fd, OutputCollector& collector) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    int open_count = 2;
    char buffer[65536];
    while (open_count > 0) {
        int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                if (!collector.take(i == 1, std::string_view(buffer, static_cast<std::size_t>(n))))
                    return 0;
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;  // end of output (or a broken pipe): stop watching it
                --open_count;
            }
        }
    }
    return 0;
}

}  // namespace

namespace child_process_os {

const char PATH_SEPARATOR = ':';

std::optional<fs::path> searchable_path_entry(std::string_view entry) {
    // An empty or relative entry would mean the current folder (or one
    // below it): never searched.
    if (entry.empty() || entry.front() != '/') return std::nullopt;
    return fs::path(entry);
}

// POSIX has no system folder of the Windows kind, so a program wanted only
// from there is found nowhere.
std::vector<fs::path> system_program_folders(ProgramScope) { return {}; }

std::optional<fs::path> program_file_name(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    return fs::path(std::string(name));
}

bool is_program_file(const fs::path& candidate) {
    struct stat st;
    return ::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(candidate.c_str(), X_OK) == 0;
}

}  // namespace child_process_os

std::expected<ChildOutput, ChildError> run_program(std::string_view name,
                                                   const std::vector<std::string>& args,
                                                   const RunOptions& options) {
    auto program = locate_program(name, ProgramScope::Everywhere);
    if (!program) return std::unexpected(program.error());

    int out_pipe[2], err_pipe[2];
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) return std::unexpected(os_error(errno));
    Descriptor out_read(out_pipe[0]), out_write(out_pipe[1]);
    if (::pipe2(err_pipe, O_CLOEXEC) != 0) return std::unexpected(os_error(errno));
    Descriptor err_read(err_pipe[0]), err_write(err_pipe[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out_write.fd, 1);
    posix_spawn_file_actions_adddup2(&actions, err_write.fd, 2);

    std::string path_text = program->native();
    std::vector<char*> argv = argv_of(path_text, args);
    pid_t pid = -1;
    int spawned = ::posix_spawn(&pid, path_text.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::unexpected(os_error(spawned));
    // Only the child may hold the write ends, or the reads never see an end.
    out_write.reset();
    err_write.reset();

    ChildOutput result;
    OutputCollector collector(options, result);
    const int drain_error = drain(out_read.fd, err_read.fd, collector);
    std::optional<ChildError> stopped = collector.stop_error();
    // Past the limit, or with a pipe that can no longer be watched, the
    // program could write on for ever: it is ended, then reaped like any.
    if (stopped || drain_error != 0) ::kill(pid, SIGKILL);
    out_read.reset();
    err_read.reset();
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::unexpected(os_error(errno));
    }
    if (stopped) return std::unexpected(*stopped);
    if (drain_error != 0) return std::unexpected(os_error(drain_error));
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    return result;
}

std::expected<void, ChildError> start_detached(std::string_view name,
                                               const std::vector<std::string>& args,
                                               ProgramScope scope, const fs::path& folder) {
    auto program = locate_program(name, scope);
    if (!program) return std::unexpected(program.error());
    // Everything the forked children use is made before the fork: between
    // fork and exec only async-signal-safe calls are allowed in a process
    // with threads.
    std::string path_text = program->native();
    std::vector<char*> argv = argv_of(path_text, args);
    const std::string folder_text = folder.native();
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return std::unexpected(os_error(errno));
    Descriptor report_read(report[0]), report_write(report[1]);

    // Fork twice: the middle process ends at once and is reaped here, so the
    // program becomes the child of init (or of a subreaper) and never lingers
    // as our zombie, whether or not anything in this process waits for it.
    pid_t middle = ::fork();
    if (middle < 0) return std::unexpected(os_error(errno));
    if (middle == 0) {
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild < 0) {
            int e = errno;
            (void)!::write(report_write.fd, &e, sizeof e);
            ::_exit(1);
        }
        if (grandchild == 0) {
            if (::chdir(folder_text.c_str()) == 0)
                ::execve(path_text.c_str(), argv.data(), environ);
            int e = errno;
            (void)!::write(report_write.fd, &e, sizeof e);
            ::_exit(127);
        }
        ::_exit(0);
    }
    report_write.reset();
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes on a successful exec (close-on-exec); an error number
    // arrives only when the program could not be executed.
    int child_error = 0;
    ssize_t n;
    while ((n = ::read(report_read.fd, &child_error, sizeof child_error)) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof child_error))
        return std::unexpected(os_error(child_error));
    return {};
}

std::expected<fs::path, std::string> current_executable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::unexpected(ec.message());
    return exe;
}

}  // namespace corvane
