// Folder listings and file tests over the operating system's file system.
//
// Paths are taken and given as they are: nothing here normalises, resolves or
// converts them, and names keep their native bytes (they need not be valid
// text). No function throws or reports why it failed; a test that cannot be
// made answers false.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One entry of a folder listing, as the listing itself delivers it.
struct FolderEntry {
    std::filesystem::path name;  // the entry's name: one component, never "." or ".."
    // The entry itself is a folder. A link is never looked through here, so a
    // link to a folder is not a folder in this sense.
    bool is_folder = false;
    // The entry is a link that a walk must not follow (on Windows a reparse
    // point with the name-surrogate bit: symbolic links, junctions, mount
    // points; on POSIX a symbolic link).
    bool is_link = false;
};

// The entries of `folder` in the order the operating system returns them,
// without "." and "..". Links in `folder` itself are followed. None when the
// folder cannot be opened for listing; an entry that cannot be read is left
// out and the listing goes on.
std::optional<std::vector<FolderEntry>> list_folder(const std::filesystem::path& folder);

// True when `path` names an existing folder, following links.
bool is_folder(const std::filesystem::path& path);

// True when `path` names an existing file, following links, that holds
// contents: not a folder, and on POSIX not a device, pipe or socket either,
// so that reading it can neither block nor read a device.
bool is_file(const std::filesystem::path& path);

// A path's name as bytes, for comparing with known names and for libraries
// that take char paths: on POSIX its native bytes unchanged (they need not
// be valid UTF-8); on Windows its UTF-16 as UTF-8, an unpaired surrogate
// becoming U+FFFD.
std::string path_bytes(const std::filesystem::path& path);

// The path those bytes name: path_bytes' inverse for valid text.
std::filesystem::path path_from_bytes(std::string_view bytes);

// std::fopen(path, mode) with the path in its native form: on Windows the
// wide name, never the ANSI code page's reading of it. Null on failure, with
// errno set.
std::FILE* open_file(const std::filesystem::path& path, const char* mode);

}  // namespace corvane
