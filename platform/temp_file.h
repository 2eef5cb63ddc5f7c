// Private files in the temporary folder.
//
// The temporary folder is shared with every other user of the machine, and
// the files the viewer puts there hold evidence. So a file is only ever made
// under a name that did not exist before (never through an existing file or
// link someone else left), and only its owner may read or write it.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace corvane {

struct TempFileError {
    // The destination name already exists; nothing was touched there, so
    // the caller should try another name.
    bool name_taken = false;
    // The operating system's description of the failure.
    std::string message;
};

// The current user's temporary folder (POSIX: TMPDIR when set, else /tmp;
// Windows: what GetTempPathW gives, TMP or TEMP or the profile's Temp
// folder), or the reason it cannot be used.
std::expected<std::filesystem::path, std::string> temp_folder();

// Creates `path` as a new empty file that only the current user may read or
// write (POSIX: mode 0600; Windows: a protected access list naming only the
// current user). Fails with `name_taken` when anything of that name exists
// already.
std::expected<void, TempFileError> create_private_file(const std::filesystem::path& path);

// Copies the regular file `source` whole into `destination`, created as by
// create_private_file. The source is opened read-only (on Windows sharing it
// with a browser that has it open for writing) and a symbolic link at its
// last component is not followed (the copy fails instead). When the copy
// fails after `destination` was created, it is removed again, so a failure
// leaves nothing behind.
std::expected<void, TempFileError> copy_to_private_file(const std::filesystem::path& source,
                                                        const std::filesystem::path& destination);

}  // namespace corvane
