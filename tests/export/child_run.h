// Runs a piece of a test in a forked child, for what must not touch the
// test process itself: lowered resource limits, or the rights of a user
// without special rights (a root test process drops to "nobody" in the
// child; any other user runs it as itself).
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace corvane::test {

enum class ChildRights { Same, Unprivileged };

// The text `body` returned in the child, or none when the child could not
// be set up as asked (the caller then skips its case). A child that dies is
// a test failure.
inline std::optional<std::string> run_in_child(ChildRights rights,
                                               const std::function<std::string()>& body) {
    uid_t uid = 0;
    gid_t gid = 0;
    const bool drop = rights == ChildRights::Unprivileged && geteuid() == 0;
    if (drop) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) return std::nullopt;
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(fds[0]);
        if (drop &&
            (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || geteuid() == 0))
            _exit(77);
        const std::string out = body();
        for (std::size_t done = 0; done < out.size();) {
            ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) _exit(1);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string in;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        in.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child failed, status " << status;
        return std::string{};
    }
    return in;
}

}  // namespace corvane::test
