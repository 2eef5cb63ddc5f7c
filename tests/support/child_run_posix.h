// Runs a piece of a test in a forked child, for what must not touch the test
// process itself: lowered resource limits, or the rights of a user without
// special rights, so that what a test made unreadable really cannot be read.
// A root test process drops to "nobody" in the child; any other user runs the
// child as itself. POSIX only: Windows has neither fork nor a user to drop to.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace corvane::test {

enum class ChildRights { Same, Unprivileged };

// The text `body` returned in the child, or none when the child could not be
// set up as asked (no "nobody" user, privileges that would not drop, no pipe
// or fork): the caller then skips its case. A child that dies or fails to
// send its text is a test failure, and the result is then empty.
std::optional<std::string> run_in_child(ChildRights rights,
                                        const std::function<std::string()>& body);

// run_in_child with ChildRights::Unprivileged.
std::optional<std::string> run_unprivileged(const std::function<std::string()>& body);

// The user id a root test process drops to ("nobody").
inline constexpr uid_t UNPRIVILEGED_UID = 65534;

}  // namespace corvane::test
