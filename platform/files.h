// Folder listings and file tests over the operating system's file system.
//
// Paths are taken and given as they are: nothing here normalises, resolves or
// converts them, and names keep their native bytes (they need not be valid
// text). No function throws; a test that cannot be made answers false, and
// only read_regular_file says why it failed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <expected>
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
// without "." and "..". Links in `folder` itself are followed. Error (the
// operating system's description) when the folder cannot be opened for
// listing; an entry that cannot be read is left out and the listing goes on.
std::expected<std::vector<FolderEntry>, std::string> list_folder(
    const std::filesystem::path& folder);

// True when `path` itself is a link that a walk must not follow, in the
// sense of FolderEntry::is_link; the link is not looked through.
bool is_link(const std::filesystem::path& path);

// True when `path` names an existing folder, following links.
bool is_folder(const std::filesystem::path& path);

// As is_file, telling "no" from "cannot tell": true or false as is_file
// answers when the name can be looked at (false also when nothing has that
// name or a component on the way is no folder); an error, the operating
// system's description, when it cannot (a folder on the way closed to us, a
// path longer than the system accepts, a loop of links).
std::expected<bool, std::string> test_file(const std::filesystem::path& path);

// True when the system refuses to look at `path` for its length (a name or
// the whole path longer than it accepts).
bool is_too_long(const std::filesystem::path& path);

// True when `path` names an existing file, following links, that holds
// contents: not a folder, and on POSIX not a device, pipe or socket either,
// so that reading it can neither block nor read a device.
bool is_file(const std::filesystem::path& path);

// The space the data of the file `path` takes on its disk, following links:
// less than its size when the file has holes (POSIX: the blocks it holds;
// Windows: GetCompressedFileSizeW). None when it cannot be told.
std::optional<std::uint64_t> allocated_file_bytes(const std::filesystem::path& path);

// Why read_regular_file gave no contents.
enum class FileReadProblem {
    Absent,      // nothing of that name, a component of the path is no folder, or the
                 // name cannot even be looked at
    Link,        // the name itself is a symbolic link, which is not followed
    NotRegular,  // a folder, pipe, socket or device: never read
    Failed,      // opening or reading the file failed
    TooLarge,    // the file holds more than the caller's limit; `size` says how much
};
struct FileReadError {
    FileReadProblem problem = FileReadProblem::Failed;
    std::string message;     // the operating system's description
    std::uint64_t size = 0;  // TooLarge: the file's size (at least what was read)
};

// The whole contents of `path` when the name itself is a regular file. The
// file is opened once, without following a link at its last component and
// without waiting (a pipe planted at the name cannot hold the call), and the
// opened file is what is checked and read, so nothing can be swapped in
// between a check and the read. A file whose size is above `max_bytes`, or
// that grows past it while it is read, is not read (TooLarge), so a file
// that claims gigabytes takes no more memory than the limit.
std::expected<std::string, FileReadError> read_regular_file(const std::filesystem::path& path,
                                                            std::uint64_t max_bytes = UINT64_MAX);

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
