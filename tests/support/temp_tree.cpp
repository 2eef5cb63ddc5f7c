#include "support/temp_tree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace corvane::test {

TempTree::TempTree(const fs::path& base) {
    ::umask(022);
    for (int attempt = 0; attempt < 20 && root_.empty(); ++attempt) {
        std::string pattern = (base / "corvane-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) break;
        if (browser_label_from_path(pattern)) {
            fs::remove(pattern);
            continue;
        }
        root_ = pattern;
    }
    if (root_.empty()) ADD_FAILURE() << "no temporary folder";
    ::chmod(root_.c_str(), 0755);
}

TempTree::~TempTree() {
    if (root_.empty()) return;
    for (const fs::path& p : locked_) ::chmod(p.c_str(), 0755);
    std::error_code ec;
    // Tests also take permissions away by hand; give them back so that
    // everything can go.
    for (auto it = fs::recursive_directory_iterator(
             root_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_symlink())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

fs::path TempTree::dir(const fs::path& rel) const {
    fs::path p = root_ / rel;
    fs::create_directories(p);
    return p;
}

fs::path TempTree::file(const fs::path& rel) const {
    fs::path p = root_ / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p).flush();
    return p;
}

fs::path TempTree::link(const fs::path& rel, const fs::path& target) const {
    fs::path p = root_ / rel;
    fs::create_directories(p.parent_path());
    fs::create_symlink(target, p);
    return p;
}

void TempTree::lock(const fs::path& rel) {
    fs::path p = root_ / rel;
    ::chmod(p.c_str(), 0);
    locked_.push_back(p);
}

}  // namespace corvane::test
