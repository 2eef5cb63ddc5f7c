// A step that runs out of memory becomes that step's warning, and the other
// steps of the profile still run. The memory really runs out: the profile is
// read in a forked child whose address space is limited to a little more
// than it already takes, and one JSON file of the profile asks for far more
// (each "{}" of it becomes a value of its own, some forty times its bytes).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "evidence_fixture.h"
#include "support/child_run_posix.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using evidence::summary;
using test::write_file;

// The address space this process takes now, in bytes; 0 when it cannot be told.
std::uint64_t address_space_bytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmSize:")) return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
}

// Some 12 MB of JSON that parses into about 320 MB of values.
std::string memory_hungry_json() {
    std::string json = R"({"filler": [{})";
    for (int i = 0; i < 4'000'000; ++i) json += ",{}";
    return json + "]}";
}

// The room left to the reading child above what it takes when it starts.
constexpr std::uint64_t kHeadroom = 128u << 20;

using OutOfMemoryTest = ProfileTest;

TEST_F(OutOfMemoryTest, AStepThatRunsOutOfMemoryIsWarnedOfAndTheOthersRun) {
    struct Case {
        const char* what;
        BrowserFamily family;
        const char* file;  // the file that asks for too much
        test::ProfileCounts counts;
        const char* warning;
    } cases[] = {
        {"Chromium bookmarks",
         BrowserFamily::Chromium,
         "Bookmarks",
         {3, 0, 2, 2},
         "bookmarks: out of memory"},
        {"Firefox add-ons",
         BrowserFamily::Firefox,
         "extensions.json",
         {4, 2, 0, 0},
         "extensions: out of memory"},
    };
    const std::string hungry = memory_hungry_json();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(profile_dir_);
        if (c.family == BrowserFamily::Chromium) {
            test::write_chromium_profile(profile_dir_);
        } else {
            test::write_firefox_profile(profile_dir_);
        }
        write_file(profile_dir_ / c.file, hungry);
        const ProfileInfo info = profile(c.family);
        const std::optional<std::string> read = test::run_in_child(test::ChildRights::Same, [&] {
            const std::uint64_t now = address_space_bytes();
            if (now == 0) return std::string("the address space cannot be told");
            const rlimit limit{now + kHeadroom, now + kHeadroom};
            if (::setrlimit(RLIMIT_AS, &limit) != 0) return std::string("setrlimit failed");
            return summary(extract_profile(info));
        });
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, evidence::summary(c.counts, {c.warning}));
    }
    // With memory enough, the same file reads as one that holds no add-ons.
    EXPECT_EQ(summary(extract_profile(profile(BrowserFamily::Firefox))),
              evidence::summary(test::ProfileCounts{4, 2, 0, 0}, {}));
}

}  // namespace
}  // namespace corvane
