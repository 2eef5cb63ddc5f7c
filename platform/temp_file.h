// Private files in the temporary folder.
//
// The temporary folder is shared with every other user of the machine, and
// the files the viewer puts there hold evidence. So a file is only ever made
// under a name that did not exist before (never through an existing file or
// link someone else left), and only its owner may read or write it. Every
// such file is recorded while it exists (platform/live_temp_files.h), so the
// exit path can remove the ones a still-running worker never got to remove.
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
// current user), recorded as live until remove_private_file. Fails with
// `name_taken` when anything of that name exists already, and without
// creating anything once remove_live_temp_files has run (the program is
// ending).
std::expected<void, TempFileError> create_private_file(const std::filesystem::path& path);

// Copies the regular file `source` whole into `destination`, created as by
// create_private_file. The source is opened read-only (on Windows sharing it
// with a browser that has it open for writing) and a symbolic link at its
// last component is not followed (the copy fails instead). Holes of a
// sparse source stay holes in the copy, which reads the same bytes but
// takes only the space of the source's data (on POSIX; the Windows copy
// is plain, its holes written out as zeros). When the copy
// fails after `destination` was created, it is removed again, so a failure
// leaves nothing behind. A copy still running when remove_live_temp_files
// runs fails too, its file already removed.
std::expected<void, TempFileError> copy_to_private_file(const std::filesystem::path& source,
                                                        const std::filesystem::path& destination);

// Removes a file made by one of the two functions above, if it is still
// recorded as live; otherwise does nothing. Failures are ignored.
void remove_private_file(const std::filesystem::path& path);

// The exit path: removes every private file still live and refuses new ones
// for the rest of the process. Safe while workers create or remove files.
void remove_live_temp_files();

}  // namespace corvane
