// Files and folders the kit keeps for itself: a private folder in the shared
// temporary folder, owner-only files created under a new name, whole-file
// replacement by rename, single-write appends and a test that a folder takes
// new files.
//
// The temporary folder is shared with every other user of the machine. A
// folder there that will hold a verified executable and a script that runs
// later must be the user's alone: never a link someone planted, never another
// user's, never open for others to write into.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvane {

struct PrivateFolderError {
    // The folder could not be made (the cause is in `message`); as opposed to
    // a folder of that name that exists but is refused.
    bool create_failed = false;
    std::string message;
};

// Makes `folder` (its parents as needed) private to the current user: a new
// folder is created with mode 0700; an existing one must be a real folder
// (not a link), owned by the current user and writable by nobody else, and is
// then narrowed to 0700. Fails with the cause otherwise.
std::expected<void, PrivateFolderError> ensure_private_folder(const std::filesystem::path& folder);

struct NewFileError {
    // Something of that name exists already; it was not touched.
    bool name_taken = false;
    // True when the file had been created before the failure (it is left in
    // place, partly written, for the caller to remove).
    bool created = false;
    std::string message;
};

// Creates `path` as a new file that only the current user may read or write
// (never opening an existing file or link) and writes `bytes` into it whole.
std::expected<void, NewFileError> write_new_private_file(const std::filesystem::path& path,
                                                         std::string_view bytes);

// Replaces the contents of `path` with `bytes` as one step: the bytes go to a
// new file beside it, which is flushed to disk and then renamed over `path`.
// An interrupted or failed call leaves `path` as it was. Fails with the
// operating system's error text.
std::expected<void, std::string> replace_file(const std::filesystem::path& path,
                                              std::string_view bytes);

// Appends `bytes` to `path` (created if missing) with one write call, so that
// lines appended at the same moment by two threads or processes do not mix.
std::expected<void, std::string> append_to_file(const std::filesystem::path& path,
                                                std::string_view bytes);

// Succeeds when a new file can be created in `folder` and removed again; the
// probe file is removed on every way out. Fails with the cause.
std::expected<void, std::string> check_folder_writable(const std::filesystem::path& folder);

}  // namespace corvane
