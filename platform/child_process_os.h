// What each system's child process file gives the portable one
// (child_process.cpp): the few decisions of the program search that differ
// between POSIX and Windows. The order of the search, the PATH splitting and
// the "not found" error are the same everywhere and live in the portable file.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child_process.h"

namespace corvane::child_process_os {

// The character between the entries of PATH.
extern const char PATH_SEPARATOR;

// The folder one PATH entry names, or none when it is not searched (empty,
// relative, or otherwise tied to the current folder or drive or a network).
std::optional<std::filesystem::path> searchable_path_entry(std::string_view entry);

// The system folders searched for `scope`, in order (none on POSIX).
std::vector<std::filesystem::path> system_program_folders(ProgramScope scope);

// The file name a bare program name is looked up as (on Windows with ".exe"
// added when it has no extension), or none when `name` is empty or not bare.
std::optional<std::filesystem::path> program_file_name(std::string_view name);

// Whether `candidate` is a file this process may execute.
bool is_program_file(const std::filesystem::path& candidate);

}  // namespace corvane::child_process_os

namespace corvane {

// `name` looked up in the folders of `scope`, or the `not_found` error that
// run_program and start_detached return.
std::expected<std::filesystem::path, ChildError> locate_program(std::string_view name,
                                                                ProgramScope scope);

// Where the pieces a run reads go, as its RunOptions say: into `output` or
// the sink, counted against the limit. Both readers of one run may call it
// at the same moment (on Windows each pipe has its own thread).
class OutputCollector {
  public:
    // Both are the caller's and outlive this.
    OutputCollector(const RunOptions& options, ChildOutput& output);
    OutputCollector(const OutputCollector&) = delete;
    OutputCollector& operator=(const OutputCollector&) = delete;

    // Takes one piece read from standard output (`from_err` false) or
    // standard error. False once the program must be stopped: this piece or
    // an earlier one passed the limit or was refused by the sink, and nothing
    // more is taken.
    bool take(bool from_err, std::string_view piece);

    // The error of a stopped run, or none while nothing stopped it.
    std::optional<ChildError> stop_error() const;

  private:
    const RunOptions& options_;
    ChildOutput& output_;
    mutable std::mutex mutex_;
    std::size_t held_ = 0;
    std::optional<std::string> stopped_because_;
};

}  // namespace corvane
