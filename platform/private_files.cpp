// The parts of the kit's private files that are the same on every system.
#include "platform/private_files.h"

#include "platform/replace_file.h"

namespace corvane {

std::expected<void, std::string> replace_file(const std::filesystem::path& path,
                                              std::string_view bytes) {
    return replace_file_contents(path, bytes);
}

}  // namespace corvane
