// The parts of the run folder that are the same on every system: its name,
// this process's one folder, and the sweep.
#include "platform/run_folder.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "platform/run_folder_os.h"
#include "platform/temp_file.h"

namespace corvane {
namespace {

constexpr int kMaxAttempts = 100;
constexpr const char* kLockName = "lock";

struct RunFolder {
    std::mutex mutex;
    std::optional<std::filesystem::path> path;
    // The temporary folder exactly as it was given when `path` was made in
    // it. Not path's parent: Windows gives the temporary folder with a
    // trailing separator, and a path with one never equals one without.
    std::filesystem::path made_in;
    RunLockHandle lock = -1;
    bool ended = false;
};

RunFolder& run_folder() {
    // Never destroyed: workers may still ask for it while the process exits.
    static RunFolder* folder = new RunFolder();
    return *folder;
}

// True when nothing but the lock is left in `folder`.
bool holds_only_lock(const std::filesystem::path& folder);
void drop_if_empty(RunFolder& run);

bool holds_only_lock(const std::filesystem::path& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().filename() != kLockName) return false;
    }
    return !ec;
}

}  // namespace

bool is_run_folder_name(const std::filesystem::path& name) {
    return name.filename().string().starts_with(kRunFolderPrefix);
}

std::expected<std::filesystem::path, std::string> run_temp_folder_in(
    const std::filesystem::path& temp) {
    RunFolder& run = run_folder();
    std::lock_guard lock(run.mutex);
    if (run.ended) return std::unexpected(std::string("the program is closing"));
    // The same folder while it lasts and the temporary folder is the same.
    if (run.path && run.made_in == temp) return *run.path;
    drop_if_empty(run);
    if (run.path) return *run.path;
    std::string last = "no free folder name";
    for (int n = 0; n < kMaxAttempts; ++n) {
        std::filesystem::path folder =
            temp /
            (kRunFolderPrefix + std::to_string(current_process_id()) + "-" + std::to_string(n));
        auto made = make_locked_folder(folder);
        if (made) {
            run.path = folder;
            run.made_in = temp;
            run.lock = *made;
            // Every program that made one removes it at its normal end, not
            // only the viewer's exit path.
            static const bool at_exit = std::atexit([] { end_run_folder(); }) == 0;
            (void)at_exit;
            return folder;
        }
        last = made.error().message;
        if (!made.error().name_taken) break;
    }
    return std::unexpected(last);
}

std::expected<std::filesystem::path, std::string> run_temp_folder() {
    auto temp = temp_folder();
    if (!temp) return std::unexpected(temp.error());
    return run_temp_folder_in(*temp);
}

namespace {

// Removes the run's folder and lets go of its lock when nothing but the lock
// is left in it; the next copy makes a new one.
void drop_if_empty(RunFolder& run) {
    if (!run.path || !holds_only_lock(*run.path)) return;
    release_run_lock(run.lock);
    run.lock = -1;
    std::error_code ignored;
    std::filesystem::remove(*run.path / kLockName, ignored);
    std::filesystem::remove(*run.path, ignored);
    run.path.reset();
}

}  // namespace

void release_run_folder_if_empty() {
    RunFolder& run = run_folder();
    std::lock_guard lock(run.mutex);
    drop_if_empty(run);
}

void end_run_folder() {
    RunFolder& run = run_folder();
    std::lock_guard lock(run.mutex);
    run.ended = true;
    drop_if_empty(run);
}

std::size_t sweep_dead_runs(const std::filesystem::path& temp) {
    std::size_t removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(temp, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path folder = it->path();
        if (!is_run_folder_name(folder)) continue;
        std::error_code failed;
        switch (probe_run_folder(folder)) {
            case RunFolderState::Dead:
                if (std::filesystem::remove_all(folder, failed) > 0 && !failed) ++removed;
                break;
            case RunFolderState::NoLock:
                // Only an empty one: a run makes its lock before anything else.
                if (std::filesystem::remove(folder, failed)) ++removed;
                break;
            case RunFolderState::Live:
            case RunFolderState::NotOurs:
                break;
        }
    }
    return removed;
}

}  // namespace corvane
