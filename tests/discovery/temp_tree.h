// Folder trees in a private temporary folder, removed with the object.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "profile_search.h"
#include "utf8.h"

namespace corvane {

inline void PrintTo(const ProfileInfo& p, std::ostream* os) {
    *os << "{" << p.browser << ", " << p.profile << ", " << path_display_text(p.path) << ", "
        << (p.family == BrowserFamily::Chromium ? "Chromium" : "Firefox") << "}";
}

namespace testing_support {

namespace fs = std::filesystem;

class TempTree {
  public:
    // A tree in `base`, the system's temporary folder unless given.
    explicit TempTree(const fs::path& base = fs::temp_directory_path()) {
        // Folders and files readable by everyone, so a test may look at the
        // tree as another user.
        ::umask(022);
        // The tree's own path must suggest no browser, or labels taken from
        // paths below it would be the path's and not the test's.
        for (int attempt = 0; attempt < 20 && root_.empty(); ++attempt) {
            std::string pattern = (base / "corvane-disc-XXXXXX").string();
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
    ~TempTree() {
        for (const fs::path& p : locked_) ::chmod(p.c_str(), 0755);
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const fs::path& root() const { return root_; }
    fs::path operator/(const fs::path& rel) const { return root_ / rel; }

    // Creates the folder `rel` with its parents; returns its path.
    fs::path dir(const fs::path& rel) const {
        fs::path p = root_ / rel;
        fs::create_directories(p);
        return p;
    }
    // Creates the empty file `rel` with its parents; returns its path.
    fs::path file(const fs::path& rel) const {
        fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p).flush();
        return p;
    }
    // Creates a symbolic link `rel` that points to `target` as given.
    fs::path link(const fs::path& rel, const fs::path& target) const {
        fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        fs::create_symlink(target, p);
        return p;
    }
    // Takes every permission away from `rel`; given back before removal.
    void lock(const fs::path& rel) {
        fs::path p = root_ / rel;
        ::chmod(p.c_str(), 0);
        locked_.push_back(p);
    }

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

inline ProfileInfo chromium(std::string browser, std::string profile, fs::path path) {
    return {std::move(browser), std::move(profile), std::move(path), BrowserFamily::Chromium};
}
inline ProfileInfo firefox(std::string browser, std::string profile, fs::path path) {
    return {std::move(browser), std::move(profile), std::move(path), BrowserFamily::Firefox};
}

// The paths of `found`, in order.
inline std::vector<fs::path> paths_of(const std::vector<ProfileInfo>& found) {
    std::vector<fs::path> paths;
    for (const ProfileInfo& p : found) paths.push_back(p.path);
    return paths;
}

}  // namespace testing_support
}  // namespace corvane
