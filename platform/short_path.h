// The short (8.3) form of a path, where the file system keeps one.
//
// The Windows command interpreter reads a batch file in the console's code
// page, so a script can only name a path whose text is ASCII; a path with
// other characters may still be reachable through its short form.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace corvane {

// The short form of the existing `path` as text, or none when the system
// keeps no short names for it (always none on POSIX).
std::optional<std::string> short_path_name(const std::filesystem::path& path);

}  // namespace corvane
