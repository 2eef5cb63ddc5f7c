// Runs a discovery as a user without special rights, so that folders whose
// permissions were taken away really cannot be read (see child_run_posix.h).
// POSIX only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "extract/records.h"
#include "support/child_run_posix.h"

namespace corvane::test {

// The paths that `discover` found, or none when no unprivileged user could
// be had (the caller then skips its case). A child that fails otherwise is a
// test failure.
inline std::optional<std::vector<std::string>> paths_found_without_rights(
    const std::function<std::vector<ProfileInfo>()>& discover) {
    const std::optional<std::string> sent = run_unprivileged([&] {
        std::string out;
        for (const ProfileInfo& p : discover()) out += p.path.native() + '\0';
        return out;
    });
    if (!sent) return std::nullopt;
    std::vector<std::string> found;
    for (std::size_t start = 0, end; (end = sent->find('\0', start)) != std::string::npos;
         start = end + 1)
        found.push_back(sent->substr(start, end - start));
    return found;
}

}  // namespace corvane::test
