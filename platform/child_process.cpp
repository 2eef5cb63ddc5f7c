// The program search, the same on every system: the executable's folder,
// the system folders, then PATH; the system's own rules come from
// child_process_os.h.
#include "platform/child_process.h"

#include "platform/child_process_os.h"
#include "platform/env.h"

namespace corvane {
namespace fs = std::filesystem;

// The folders come in search order: the executable's folder if known, then the system folders,
// then the PATH entries in their order; repeats are kept.
std::vector<fs::path> program_search_folders(const std::optional<fs::path>& exe_folder,
                                             const std::vector<fs::path>& system_folders,
                                             const std::optional<std::string>& path_value) {
    std::vector<fs::path> folders;
    if (exe_folder) folders.push_back(*exe_folder);
    folders.insert(folders.end(), system_folders.begin(), system_folders.end());
    if (!path_value) return folders;
    std::string_view rest = *path_value;
    for (;;) {
        // Each entry runs up to the next separator, and the last entry takes the remainder; with
        // ':' as the separator, "a::b" yields "a", "" and "b", and each one is kept only if
        // searchable_path_entry returns a folder.
        std::size_t cut = rest.find(child_process_os::PATH_SEPARATOR);
        if (auto folder = child_process_os::searchable_path_entry(rest.substr(0, cut)))
            folders.push_back(std::move(*folder));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return folders;
}

std::vector<fs::path> program_search_folders(ProgramScope scope) {
    std::vector<fs::path> system_folders = child_process_os::system_program_folders(scope);
    // This scope skips the executable's folder and PATH.
    if (scope == ProgramScope::SystemFolderOnly) return system_folders;
    std::optional<fs::path> exe_folder;
    // When the executable's path is unknown, the search starts at the system folders.
    if (auto exe = current_executable()) exe_folder = exe->parent_path();
    return program_search_folders(exe_folder, system_folders, env_var("PATH"));
}

std::optional<fs::path> find_program(std::string_view name, const std::vector<fs::path>& folders) {
    // A name the system rules reject fails at once, before any folder is searched.
    std::optional<fs::path> file = child_process_os::program_file_name(name);
    if (!file) return std::nullopt;
    for (const fs::path& folder : folders) {
        fs::path candidate = folder / *file;
        // The first folder holding a program file wins, so the order of the folders decides
        // between same-named programs.
        if (child_process_os::is_program_file(candidate)) return candidate;
    }
    return std::nullopt;
}

std::expected<fs::path, ChildError> locate_program(std::string_view name, ProgramScope scope) {
    if (auto found = find_program(name, program_search_folders(scope))) return *found;
    return std::unexpected(ChildError{
        true, "program \"" + std::string(name) + "\" not found in the searched folders"});
}

OutputCollector::OutputCollector(const RunOptions& options, ChildOutput& output)
    : options_(options), output_(output) {}

// The mutex orders concurrent calls and guards the held count, the stop reason and the output
// strings.
bool OutputCollector::take(bool from_err, std::string_view piece) {
    std::lock_guard lock(mutex_);
    // After the first stop, every later piece from either stream is refused.
    if (stopped_because_) return false;
    // Standard output goes to out_sink when one is given and does not count towards output_limit;
    // a sink error stops collection.
    if (!from_err && options_.out_sink) {
        if (auto taken = options_.out_sink(piece); !taken) {
            stopped_because_ = taken.error();
            return false;
        }
        return true;
    }
    // Written as a subtraction, the check cannot overflow, since held_ never exceeds the limit.
    // With a limit of 10, 8 held and a 3-byte piece, 3 > 2 stops collection, and no part of the
    // piece is kept.
    if (piece.size() > options_.output_limit - held_) {
        stopped_because_ = "its output passed " + std::to_string(options_.output_limit) + " bytes";
        return false;
    }
    held_ += piece.size();
    (from_err ? output_.err : output_.out).append(piece);
    return true;
}

std::optional<ChildError> OutputCollector::stop_error() const {
    std::lock_guard lock(mutex_);
    if (!stopped_because_) return std::nullopt;
    // Only the recorded reason is reported, so a collector that never stopped gives no error.
    return ChildError{false, *stopped_because_, true};
}

}  // namespace corvane
