// Starting other programs: curl for the network, cmd.exe for the updater.
//
// A program is named bare ("curl") and looked up only in folders the viewer
// trusts, in this order: the folder of the running executable, then (on
// Windows) the system folder and the Windows folder, then each absolute folder
// of PATH. The current folder is never searched and PATH entries that are
// empty or relative are skipped, so a file dropped into whatever folder the
// viewer was started from (an evidence drive, a Downloads folder) can never
// be run in place of the real tool. Arguments go to the program one by one as
// a vector; nothing ever passes through a shell.
#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Where a bare name may be found.
enum class ProgramScope {
    Everywhere,        // executable's folder, system folders, then PATH
    SystemFolderOnly,  // the system folder alone (the command interpreter)
};

struct ChildError {
    // No searched folder holds the program; nothing was started.
    bool not_found = false;
    // The operating system's description of the failure.
    std::string message;
    // The program ran but was stopped before its end: its output passed the
    // run's limit, or the sink of its standard output refused a piece. The
    // message says which.
    bool stopped = false;
};

// What a finished run left: its exit code (none when a signal ended it) and
// every byte it wrote to standard output and standard error.
struct ChildOutput {
    std::optional<int> exit_code;
    std::string out;
    std::string err;
};

// The folders searched for a program, in order, from their parts: the
// executable's folder (if known), the system folders, then the entries of a
// PATH value (separated by ':' on POSIX, ';' on Windows) that are absolute
// (on Windows: a drive letter's full path, never a network share).
std::vector<std::filesystem::path> program_search_folders(
    const std::optional<std::filesystem::path>& exe_folder,
    const std::vector<std::filesystem::path>& system_folders,
    const std::optional<std::string>& path_value);

// The folders this process searches for `scope`.
std::vector<std::filesystem::path> program_search_folders(ProgramScope scope);

// The first of `folders` that holds `name` as a file this process may
// execute (on Windows ".exe" is added to a name without extension), or none.
std::optional<std::filesystem::path> find_program(
    std::string_view name, const std::vector<std::filesystem::path>& folders);

// Takes each piece of a run's standard output as it arrives; an error stops
// the program (the message becomes the run's error).
using OutputSink = std::function<std::expected<void, std::string>(std::string_view)>;

// How much of a run is held, and where its standard output goes.
struct RunOptions {
    // The most bytes of output the run may hold in memory (standard output
    // unless a sink takes it, and standard error, together). The program is
    // stopped as soon as it writes past it: a program fed by the network
    // (curl) writes as much as a server sends.
    std::size_t output_limit = 1 << 20;
    // When set, standard output goes here piece by piece, in order, and
    // ChildOutput::out stays empty; only standard error counts against
    // `output_limit` then.
    OutputSink out_sink;
};

// Runs `name` (looked up as Everywhere) with `args` and waits for its end.
// Standard input is empty; standard output and standard error are read while
// it runs, so a program that fills one pipe while the other is quiet cannot
// hang. Fails with `not_found` when the program is in no searched folder, with
// `stopped` when it was ended because of `options` (it has been waited for:
// nothing of it runs on), or with the cause when it cannot be started; a
// program that ran and ended with a non-zero code is a success here, carrying
// that code.
std::expected<ChildOutput, ChildError> run_program(std::string_view name,
                                                   const std::vector<std::string>& args,
                                                   const RunOptions& options = {});

// Starts `name` (looked up in `scope`) with `args` and does not wait for it:
// it keeps this process's standard streams, is not this process's child (it
// leaves no zombie whether or not anyone reaps) and outlives this process.
// Fails as run_program does, and with the cause when the program could not be
// executed. It runs in `folder` (which must exist): a script it runs finds
// no program planted in whatever folder this process was started from.
std::expected<void, ChildError> start_detached(std::string_view name,
                                               const std::vector<std::string>& args,
                                               ProgramScope scope,
                                               const std::filesystem::path& folder);

// The full path of the running executable, or the cause it cannot be had.
std::expected<std::filesystem::path, std::string> current_executable();

}  // namespace corvane
