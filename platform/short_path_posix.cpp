#include "platform/short_path.h"

namespace corvane {

// POSIX file systems keep no second, short name for a file.
std::optional<std::string> short_path_name(const std::filesystem::path& path) {
    (void)path;
    return std::nullopt;
}

}  // namespace corvane
