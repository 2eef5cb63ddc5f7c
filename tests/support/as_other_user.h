// Runs a discovery as a user without special rights, so that folders whose
// permissions were taken away really cannot be read. A test process that runs
// as root forks and drops to the "nobody" user in the child; any other user
// runs it in place.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "extract/records.h"

namespace corvane::test {

// The paths that `discover` found, or none when no unprivileged user could
// be had (the caller then skips its case). A child that fails otherwise is a
// test failure.
inline std::optional<std::vector<std::string>> paths_found_without_rights(
    const std::function<std::vector<ProfileInfo>()>& discover) {
    auto paths = [](const std::vector<ProfileInfo>& found) {
        std::vector<std::string> out;
        for (const ProfileInfo& p : found) out.push_back(p.path.native());
        return out;
    };
    if (geteuid() != 0) return paths(discover());

    const passwd* nobody = getpwnam("nobody");
    if (!nobody) return std::nullopt;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(fds[0]);
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || geteuid() == 0)
            _exit(77);
        std::string out;
        for (const std::string& p : paths(discover())) out += p + '\0';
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
        ADD_FAILURE() << "the discovery without rights failed, status " << status;
        return std::vector<std::string>{};
    }
    std::vector<std::string> found;
    for (std::size_t start = 0, end; (end = in.find('\0', start)) != std::string::npos;
         start = end + 1) {
        found.push_back(in.substr(start, end - start));
    }
    return found;
}

}  // namespace corvane::test
