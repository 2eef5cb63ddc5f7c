#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/child_process.h"
#include "platform/child_process_os.h"
#include "platform/url_opener.h"

extern char** environ;

namespace corvane {
namespace {

// posix_spawn's attribute and file-action objects, freed on every path.
struct SpawnSetup {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    SpawnSetup() {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

std::expected<void, std::string> open_url(std::string_view url) {
    if (!is_web_url(url)) return std::unexpected(std::string("not an http or https URL"));

    SpawnSetup setup;
    // A session of its own, so the browser it starts outlives neither the
    // viewer's terminal nor its signals; stdin and stdout lead nowhere.
    posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    // Found the way every program the viewer starts is found: posix_spawnp
    // would also search an empty or relative PATH entry, that is the folder
    // the viewer was started from, which may be the evidence.
    auto found = locate_program("xdg-open", ProgramScope::Everywhere);
    if (!found) return std::unexpected("cannot start xdg-open: " + found.error().message);
    std::string program = found->native();
    std::string argument = url_for_opener(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attr, argv, environ);
    if (rc != 0) return std::unexpected(std::string("cannot start xdg-open: ") + std::strerror(rc));

    // xdg-open often waits for the browser to exit: reap it off the GUI
    // thread so it never lingers as a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

}  // namespace corvane
