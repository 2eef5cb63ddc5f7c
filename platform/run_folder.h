// This run's own folder for its temporary copies, and the start-up sweep of
// the folders that runs which have ended left behind.
//
// A process that is killed (or loses its display, or crashes) cannot remove
// its copies of the evidence. So each run keeps them in a folder of its own
// in the temporary folder, "corvane-bv-run-{pid}-{n}", holding a lock on
// the file "lock" inside it for as long as the process lives (POSIX: an
// flock on a descriptor kept open; Windows: the file kept open with no
// sharing). The operating system lets go of the lock when the process ends,
// however it ends, and that tells a dead run's folder from a live one's.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace corvane {

// The name prefix of every run's folder.
inline constexpr const char* kRunFolderPrefix = "corvane-bv-run-";

// This run's folder in the temporary folder, made (private to the current
// user, its lock taken) when there is none and the same path while it holds
// copies; once its last copy is removed it goes (release_run_folder_if_empty),
// so an idle run leaves nothing in the temporary folder. Fails with the reason when the folder
// cannot be made or locked, or once end_run_folder has run.
std::expected<std::filesystem::path, std::string> run_temp_folder();

// As run_temp_folder, in `temp`: for tests, which give each case a folder.
std::expected<std::filesystem::path, std::string> run_temp_folder_in(
    const std::filesystem::path& temp);

// Removes this run's folder, releasing its lock, when nothing but the lock
// is left in it (private-file removal calls this after every removal).
void release_run_folder_if_empty();

// The exit path: removes this run's folder if it is empty apart from its
// lock, releasing the lock; a folder still holding a file (one a worker
// still has open) stays, for the next call or the next run's sweep. Safe to
// call again, and before the folder was ever made. Also runs when a
// program that made its folder ends normally (exit or a return from main).
void end_run_folder();

// Removes, from `temp`, every run folder whose lock is free (its run has
// ended) together with everything in it, and every run folder that holds
// nothing at all (a run that died while making it). A folder whose lock is
// held is a live run's and is never touched; on POSIX neither is a folder of
// another user, nor a link. Returns the number of folders removed.
std::size_t sweep_dead_runs(const std::filesystem::path& temp);

// What this run's sweep sees as its own folder (never removed), for tests.
bool is_run_folder_name(const std::filesystem::path& name);

}  // namespace corvane
