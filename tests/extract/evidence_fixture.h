// The evidence tests' fixture: a profile inside a larger evidence folder,
// read while a snapshot and a watch look for any change.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "extract/profile_reader.h"
#include "support/profile_test.h"

namespace corvane::evidence {

namespace fs = std::filesystem;
using test::write_file;

inline std::string summary(const ProfileArtifacts& a) {
    std::string out = std::to_string(a.history.size()) + " " + std::to_string(a.bookmarks.size()) +
                      " " + std::to_string(a.downloads.size()) + " " +
                      std::to_string(a.extensions.size());
    for (const auto& w : a.warnings) out += "\n" + w;
    return out;
}

inline std::string summary(const test::ProfileCounts& c, const std::vector<std::string>& warnings) {
    return summary(ProfileArtifacts{
        std::vector<HistoryRow>(c.history), std::vector<BookmarkRow>(c.bookmarks),
        std::vector<DownloadRow>(c.downloads), std::vector<ExtensionRow>(c.extensions), warnings});
}

class EvidenceTest : public ProfileTest {
  protected:
    // Reads the profile (with `read`, which may run it in a child process)
    // and checks that nothing under the profile folder changed.
    std::string read_untouched(
        BrowserFamily family, const std::function<std::string(std::function<std::string()>)>& read =
                                  [](std::function<std::string()> body) { return body(); }) {
        const test::TreeState before = test::snapshot_tree(work_.path() / "evidence");
        test::TreeWatch watch(work_.path() / "evidence");
        const ProfileInfo info = profile(family);
        std::string result = read([&] { return summary(extract_profile(info)); });
        EXPECT_EQ(watch.events(), std::vector<std::string>{});
        EXPECT_EQ(test::tree_differences(before, test::snapshot_tree(work_.path() / "evidence")),
                  "");
        return result;
    }

    EvidenceTest() {
        // The profile sits inside a larger evidence folder, whose other
        // contents must stay untouched as well.
        fs::remove_all(profile_dir_);
        profile_dir_ = work_.path() / "evidence" / "User Data" / "Default";
        fs::create_directories(profile_dir_);
        write_file(work_.path() / "evidence" / "User Data" / "Local State", R"({"profile": {}})");
        fs::create_directories(profile_dir_ / "Extensions" / "abc" / "1.0");
        write_file(profile_dir_ / "Extensions" / "abc" / "1.0" / "manifest.json",
                   R"({"name": "x"})");
    }
};

}  // namespace corvane::evidence
