// Folder trees in a temporary folder, removed with the object: the one
// temporary folder of every test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace corvane::test {

namespace fs = std::filesystem;

class TempTree {
  public:
    // A new folder in `base`, the system's temporary folder unless given
    // (Windows: %TEMP%), whose path suggests no browser (labels taken from
    // paths below it must be the test's own). On POSIX readable by everyone,
    // so a test may look at the tree as another user.
    explicit TempTree(const fs::path& base = fs::temp_directory_path());
    // Removes the tree, giving back any permission a test took away.
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const fs::path& root() const { return root_; }
    const fs::path& path() const { return root_; }
    fs::path operator/(const fs::path& rel) const { return root_ / rel; }

    // Creates the folder `rel` with its parents; returns its path.
    fs::path dir(const fs::path& rel) const;
    // Creates the empty file `rel` with its parents; returns its path.
    fs::path file(const fs::path& rel) const;
    // Creates a symbolic link `rel` that points to `target` as given
    // (POSIX tests only: Wine cannot make one).
    fs::path link(const fs::path& rel, const fs::path& target) const;
    // Takes every permission away from `rel` (POSIX mode 0, Windows an
    // access list that lets no one in); given back before removal. False
    // when the system would not keep a reader out (Wine keeps access lists
    // but never checks them): a test that needs it then skips by name.
    bool lock(const fs::path& rel);

  private:
    fs::path root_;
    std::vector<fs::path> locked_;
};

// A Chromium-family profile folder (it holds "History") at `rel`.
inline fs::path chromium_profile(const TempTree& t, const fs::path& rel) {
    return t.file(rel / "History").parent_path();
}
// A Firefox-family profile folder (it holds "places.sqlite") at `rel`.
inline fs::path firefox_profile(const TempTree& t, const fs::path& rel) {
    return t.file(rel / "places.sqlite").parent_path();
}

}  // namespace corvane::test
