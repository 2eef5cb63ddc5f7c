// The parts of the private temporary files that are the same on every
// system: removal goes through the process's record of live files.
#include "platform/temp_file.h"

#include "platform/live_temp_files.h"

namespace corvane {

void remove_private_file(const std::filesystem::path& path) { live_temp_files().remove(path); }

void remove_live_temp_files() { live_temp_files().remove_all(); }

}  // namespace corvane
