// The record of live temporary files and the exit path's sweep.
#include "platform/temp_file.h"

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/live_temp_files.h"
#include "support/fixtures.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// What create_private_file does, against a record of the test's own.
bool make_file(LiveTempFiles& live, const fs::path& path) {
    bool made = false;
    bool allowed = live.create(path, [&] {
        made = create_new_file(path);
        return made;
    });
    return allowed && made;
}

std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(LiveTempFiles, SweepRemovesRecordedFilesAndRefusesNewOnes) {
    TempTree t;
    LiveTempFiles live;
    ASSERT_TRUE(make_file(live, t / "a"));
    ASSERT_TRUE(make_file(live, t / "b"));
    ASSERT_TRUE(make_file(live, t / "c"));
    // A failed creation records nothing.
    EXPECT_FALSE(make_file(live, t / "a"));
    live.remove(t / "b");
    t.file("not-ours");
    live.remove(t / "not-ours");  // never recorded: left alone
    EXPECT_EQ(live.count(), 2u);
    EXPECT_TRUE(fs::exists(t / "not-ours"));

    live.remove_all();
    EXPECT_TRUE(live.closed());
    EXPECT_FALSE(fs::exists(t / "a"));
    EXPECT_FALSE(fs::exists(t / "c"));
    bool called = false;
    EXPECT_FALSE(live.create(t / "d", [&] { return called = true; }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(fs::exists(t / "d"));

    // A worker removing its copy after the sweep must not delete a file that
    // someone else has since made under that name.
    t.file("a");
    live.remove(t / "a");
    EXPECT_TRUE(fs::exists(t / "a"));
}

TEST(LiveTempFiles, NothingSurvivesASweepDuringConcurrentCreation) {
    TempTree t;
    fs::create_directory(t / "tmp");
    LiveTempFiles live;
    std::atomic<bool> started{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            // Like a scan: make files, keep some, remove others, until refused.
            for (int i = 0;; ++i) {
                fs::path p = t / "tmp" / ("w" + std::to_string(w) + "-" + std::to_string(i));
                if (!make_file(live, p)) {
                    if (live.closed()) return;
                    continue;
                }
                started = true;
                if (i % 2) live.remove(p);
            }
        });
    }
    while (!started) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    live.remove_all();
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(entries(t / "tmp"), 0u);
}

// The process-wide record, in a child process: the sweep is once per process.
TEST(LiveTempFilesDeathTest, ExitPathRemovesWhatARunningWorkerLeft) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempTree t;
    const fs::path folder = t.dir("tmp");
    const fs::path source = t / "evidence";
    std::ofstream(source) << std::string(1 << 20, 'x');
    auto child = [&] {
        // A worker that keeps copying, as a scan of many profiles does.
        std::thread([&] {
            for (int i = 0;; ++i) {
                fs::path copy = folder / ("copy-" + std::to_string(i));
                if (!copy_to_private_file(source, copy)) continue;
                if (i % 3 == 0) remove_private_file(copy);
            }
        }).detach();
        // Until the worker has made its first copies (slow under sanitizers).
        bool had_files = false;
        for (int i = 0; i < 500 && !had_files; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            had_files = entries(folder) > 0;
        }
        remove_live_temp_files();
        bool refused = !create_private_file(folder / "late");
        // Windows lists a removed file until its last handle closes, which
        // the worker's copy in flight does a moment later: wait for the
        // folder to empty, within a bound.
        bool emptied = false;
        for (int i = 0; i < 500 && !emptied; ++i) {
            emptied = entries(folder) == 0;
            if (!emptied) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::_Exit(had_files && refused && emptied ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(entries(folder), 0u);
}

}  // namespace
}  // namespace corvane
