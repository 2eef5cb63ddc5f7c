/*
 * Gives each test a unique folder made by the system layer; dir, file, link and lock build inside
 * it, and the destructor gives locked paths back, restores removability, then deletes the whole
 * tree, ignoring errors.
 */
#include "support/temp_tree.h"

#include <fstream>

#include "support/temp_tree_os.h"

namespace corvane::test {

TempTree::TempTree(const fs::path& base) {
    root_ = os::create_unique_folder(base);
    // An empty root records a failure but leaves the object usable; the destructor then does
    // nothing.
    if (root_.empty()) ADD_FAILURE() << "no temporary folder";
}

TempTree::~TempTree() {
    if (root_.empty()) return;
    for (const fs::path& p : locked_) os::give_access(p);
    os::make_removable(root_);
    std::error_code ec;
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
    // Opening the stream creates the file empty, truncating one already there.
    std::ofstream(p).flush();
    return p;
}

fs::path TempTree::link(const fs::path& rel, const fs::path& target) const {
    fs::path p = root_ / rel;
    fs::create_directories(p.parent_path());
    fs::create_symlink(target, p);
    return p;
}

bool TempTree::lock(const fs::path& rel) {
    fs::path p = root_ / rel;
    // Recorded before the lock is tried, so even a failed lock is given back before removal.
    locked_.push_back(p);
    return os::take_access(p);
}

}  // namespace corvane::test
