// The system's side of platform/run_folder.h: making a locked folder and
// telling a live run's lock from a free one.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

namespace corvane {

// The id of this process, which names its run folder.
unsigned long current_process_id();

// A held lock: a descriptor (POSIX) or a handle (Windows); -1 for none.
using RunLockHandle = std::intptr_t;

// Makes `folder` (it must not exist; private to the current user) and the
// file "lock" in it, and takes the lock. Error: whether the name was taken,
// and the system's description.
struct RunFolderError {
    bool name_taken = false;
    std::string message;
};
std::expected<RunLockHandle, RunFolderError> make_locked_folder(
    const std::filesystem::path& folder);

// Lets go of a lock taken by make_locked_folder.
void release_run_lock(RunLockHandle lock);

enum class RunFolderState {
    Dead,     // its lock file is there and free: its run has ended
    Live,     // its lock is held by a running process (this one included)
    NoLock,   // it holds no lock file
    NotOurs,  // not a folder of the current user's own, or a link
};

// Looks at the run folder `folder` without taking anything from a live run.
RunFolderState probe_run_folder(const std::filesystem::path& folder);

}  // namespace corvane
