// The temporary files this process has made and not yet removed.
//
// Closing the window never waits for a worker, and a worker that is still
// copying evidence when the process ends never reaches the code that would
// remove its copy. So every private file is recorded here from the moment it
// exists, and the program's exit path removes whatever is still recorded.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <set>

namespace corvane {

// Safe to use from any thread. Creation, removal and the final sweep each
// run under one lock, so a file is either made and recorded before the sweep
// (and removed by it) or refused after it: no file made through here outlives
// remove_all(), except one the system refuses to remove while someone holds
// it (Windows), which stays recorded until its holder's remove().
class LiveTempFiles {
  public:
    // Runs `create`, which makes the file at `path` and returns whether it
    // did, and records `path` when it did. Returns false, without calling
    // `create`, once remove_all() has run; true otherwise, made or not.
    bool create(const std::filesystem::path& path, const std::function<bool()>& create);

    // Removes the file at `path` and forgets it, only if it is recorded: a
    // name the sweep already removed may since belong to someone else.
    void remove(const std::filesystem::path& path);

    // Removes every recorded file and refuses new ones from then on. A file
    // the system refuses to remove stays recorded (see above).
    void remove_all();

    bool closed() const;
    std::size_t count() const;

  private:
    mutable std::mutex mutex_;
    std::set<std::filesystem::path> paths_;
    bool closed_ = false;
};

// The process's record, used by the private-file functions of temp_file.h.
// Never destroyed, so workers still running while the process exits may use it.
LiveTempFiles& live_temp_files();

}  // namespace corvane
