// The parts of the private temporary files that are the same on every
// system: removal goes through the process's record of live files.
#include "platform/temp_file.h"

#include "platform/live_temp_files.h"
#include "platform/run_folder.h"

namespace corvane {

void remove_private_file(const std::filesystem::path& path) {
    live_temp_files().remove(path);
    // The run's folder goes with its last copy (also when a worker that
    // outlived the exit path's sweep lets go of its last file).
    release_run_folder_if_empty();
}

void remove_live_temp_files() {
    live_temp_files().remove_all();
    end_run_folder();
}

}  // namespace corvane
