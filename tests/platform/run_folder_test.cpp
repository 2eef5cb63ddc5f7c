// Each run's folder for its copies, and the start-up sweep that removes what
// runs that ended left, never a live run's. Each run is a process of its
// own here: a death-test child.
#include "platform/run_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>

#include "platform/run_folder_os.h"
#include "platform/temp_file.h"
#include "support/fixtures.h"
#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

constexpr const char* kSharedTemp = "CORVANE_RUN_FOLDER_TEST_TEMP";

std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The test's temporary folder. A death-test child that runs the test body
// again (the only kind Windows has) takes its parent's, named in the
// environment, so both look at one folder.
fs::path test_temp(const TempTree& t) {
    if (const char* shared = std::getenv(kSharedTemp)) return shared;
    return t.dir("tmp");
}

// Ends the child: 0 when `ok`, else 1 after saying what failed.
[[noreturn]] void child_exit(bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "failed: %s\n", what);
    std::_Exit(ok ? 0 : 1);
}

// In a child: this process's run folder in `temp`, with the named copies
// made in it; the child ends with status 1 when they cannot be made.
fs::path start_run_with(const fs::path& temp, std::initializer_list<const char*> copies) {
    auto folder = run_temp_folder_in(temp);
    if (!folder) child_exit(false, "making the run's folder");
    for (const char* name : copies)
        if (!create_private_file(*folder / name)) child_exit(false, name);
    return *folder;
}

TEST(RunFolderDeathTest, TheSweepRemovesWhatEndedRunsLeftAndNeverALiveRunsFolder) {
    TempTree t;
    const fs::path temp = test_temp(t);
    ScopedEnv shared(kSharedTemp, temp.string());

    // A run that was killed: its folder, with a copy of the evidence and
    // its companion, left by a process that ended without cleaning up.
    auto killed_run = [&] {
        start_run_with(temp, {"corvane-bv-1.sqlite", "corvane-bv-1.sqlite-shm"});
        child_exit(true, "");
    };
    EXPECT_EXIT(killed_run(), ::testing::ExitedWithCode(0), "");
    // (A child that runs this body again finds more here; it only needs
    // `dead`.)
    fs::path dead;
    for (const auto& entry : fs::directory_iterator(temp))
        if (is_run_folder_name(entry.path().filename()) && entries(entry.path()) == 3)
            dead = entry.path();
    ASSERT_FALSE(dead.empty()) << "the lock, the copy and its companion";

    // A run that died while making its folder left it empty; one that holds
    // files but no lock is not known to be dead; other names are not ours.
    t.dir(temp / "corvane-bv-run-1-0");
    t.file(temp / "corvane-bv-run-2-0" / "corvane-bv-3.sqlite");
    t.file(temp / "corvane-bv-9.sqlite");
    t.dir(temp / "other");

    // A live run sweeps: the dead run's folder and the empty one go, its own
    // folder and everything else stay.
    auto live_run_checks = [&] {
        const fs::path own = start_run_with(temp, {"corvane-bv-2.sqlite"});
        std::size_t removed = sweep_dead_runs(temp);
        child_exit(removed == 2 && !fs::exists(dead) && !fs::exists(temp / "corvane-bv-run-1-0") &&
                       fs::exists(own / "corvane-bv-2.sqlite") &&
                       fs::exists(temp / "corvane-bv-run-2-0" / "corvane-bv-3.sqlite") &&
                       fs::exists(temp / "corvane-bv-9.sqlite") && fs::exists(temp / "other") &&
                       sweep_dead_runs(temp) == 0,
                   "what the sweep removed and kept");
    };
    EXPECT_EXIT(live_run_checks(), ::testing::ExitedWithCode(0), "");
    // That run has ended too: its folder is a dead run's now.
    EXPECT_EQ(sweep_dead_runs(temp), 1u);
    EXPECT_EQ(entries(temp), 3u);
}

TEST(RunFolderDeathTest, TheExitPathRemovesTheRunsFolderWithItsCopies) {
    TempTree t;
    const fs::path temp = test_temp(t);
    ScopedEnv shared(kSharedTemp, temp.string());
    auto run = [&] {
        const fs::path folder = start_run_with(temp, {"corvane-bv-1.sqlite"});
        remove_live_temp_files();
        child_exit(!fs::exists(folder) && !run_temp_folder_in(temp),
                   "the folder gone and no new one");
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(entries(temp), 0u);
}

// The system may name the temporary folder with a trailing separator (on
// Windows it always does): the run keeps its one folder all the same, also
// while that holds nothing but its lock. A folder dropped and made again on
// each call was dropped from under a copy about to be made in it. Made
// again, it would take the lowest free name: a lower name that is taken at
// the first call and free at the second shows it.
TEST(RunFolderDeathTest, ATrailingSeparatorKeepsTheRunsOneFolder) {
    TempTree t;
    const fs::path temp = test_temp(t);
    ScopedEnv shared(kSharedTemp, temp.string());
    auto run = [&] {
        const fs::path spelt = temp / "";
        const fs::path lower =
            temp / (kRunFolderPrefix + std::to_string(current_process_id()) + "-0");
        fs::create_directory(lower);
        auto first = run_temp_folder_in(spelt);
        fs::remove(lower);
        auto again = run_temp_folder_in(spelt);
        child_exit(first && again && *again == *first && fs::exists(*first) && entries(temp) == 1,
                   "the same folder, kept between calls");
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace corvane
