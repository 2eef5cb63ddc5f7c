// Folder names that are not valid text (one file per system).
#pragma once

#include <filesystem>
#include <optional>

namespace corvane::test {

// Makes, under `parent`, the folder "bad?name" whose "?" is not valid text
// on this system (POSIX: the byte 0xFF, which UTF-8 never holds; Windows: an
// unpaired surrogate, which UTF-16 text never holds) and returns its path;
// none when the file system refuses such a name.
std::optional<std::filesystem::path> make_folder_with_invalid_name(
    const std::filesystem::path& parent);

}  // namespace corvane::test
