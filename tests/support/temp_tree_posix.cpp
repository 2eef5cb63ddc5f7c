#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "support/temp_tree_os.h"

namespace corvane::test::os {

namespace fs = std::filesystem;

fs::path create_unique_folder(const fs::path& base) {
    // Files the tests make are readable by everyone too (0644).
    ::umask(022);
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path path =
            base / ("corvane-test-" + std::to_string(random() % 1000000000000ull));
        // mkdir makes a new folder or fails: never one someone else made
        // under the same name.
        if (::mkdir(path.c_str(), 0755) == 0) {
            // Open to everyone whatever the umask, so that a test may look
            // at the tree as another user.
            ::chmod(path.c_str(), 0755);
            return path;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

bool take_access(const fs::path& path) { return ::chmod(path.c_str(), 0) == 0; }

void give_access(const fs::path& path) { ::chmod(path.c_str(), 0755); }

void make_removable(const fs::path& root) {
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(
             root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_symlink())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

}  // namespace corvane::test::os
