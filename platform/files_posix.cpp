#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/files.h"

namespace corvane {
namespace {

// Closes the listing handle on every way out.
struct FolderHandle {
    DIR* dir;
    ~FolderHandle() {
        if (dir) closedir(dir);
    }
};

}  // namespace

std::optional<std::vector<FolderEntry>> list_folder(const std::filesystem::path& folder) {
    FolderHandle handle{opendir(folder.c_str())};
    if (!handle.dir) return std::nullopt;
    std::vector<FolderEntry> entries;
    while (dirent* e = readdir(handle.dir)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        FolderEntry entry{name};
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            // Some file systems give no type with the listing; ask for the
            // entry itself, never what a link points to.
            struct stat st;
            if (fstatat(dirfd(handle.dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        entry.is_folder = type == DT_DIR;
        entry.is_link = type == DT_LNK;
        entries.push_back(std::move(entry));
    }
    // A read error ends the listing; what was read so far stands.
    return entries;
}

bool is_folder(const std::filesystem::path& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::filesystem::path& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string path_bytes(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path path_from_bytes(std::string_view bytes) {
    return std::filesystem::path(std::string(bytes));
}

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

}  // namespace corvane
