/*
 * Forks a child that runs body and returns its text through a pipe, first dropping to the "nobody"
 * user's ids when a root process asks for ChildRights::Unprivileged. The parent reads the pipe to
 * its end, then reaps the child and maps its exit status: kCannotDrop means the caller skips its
 * case, and any other failure is a test failure with empty text.
 */
#include "support/child_run_posix.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test {
namespace {

// The child's exit status when it could not take the rights asked for.
constexpr int kCannotDrop = 77;

}  // namespace

std::optional<std::string> run_in_child(ChildRights rights,
                                        const std::function<std::string()>& body) {
    uid_t uid = 0;
    gid_t gid = 0;
    // A process that is not root keeps its own ids, so Unprivileged then changes nothing.
    const bool drop = rights == ChildRights::Unprivileged && ::geteuid() == 0;
    if (drop) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) return std::nullopt;
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        // Groups and gid are set before uid, since after setuid the process may no longer change
        // them; the geteuid check catches a drop that left root in place.
        if (drop && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 ||
                     ::geteuid() == 0))
            ::_exit(kCannotDrop);
        const std::string out = body();
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) ::_exit(1);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string in;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        in.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child failed, status " << status;
        return std::string{};
    }
    return in;
}

std::optional<std::string> run_unprivileged(const std::function<std::string()>& body) {
    return run_in_child(ChildRights::Unprivileged, body);
}

}  // namespace corvane::test
