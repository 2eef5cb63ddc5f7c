/*
 * Tests RepaintHandle, which collects repaint requests for a runner. take_pending returns the
 * soonest requested delay and clears it. Copies share one state, and a request from any thread
 * calls the function given to set_wake. Clearing that function with nullptr must wait for a wake
 * already in progress.
 */
#include "platform/repaint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace corvane {
namespace {

using namespace std::chrono_literals;

TEST(RepaintHandle, EarliestRequestWinsAndTakingClearsIt) {
    RepaintHandle h;
    EXPECT_FALSE(h.take_pending().has_value());
    h.request_repaint_after(500ms);
    h.request_repaint_after(100ms);
    h.request_repaint_after(300ms);
    auto due = h.take_pending();
    ASSERT_TRUE(due.has_value());
    // The delay is counted from when it was requested, so some time has passed: it lies above 50
    // ms and at most 100 ms.
    EXPECT_LE(*due, 100ms);
    EXPECT_GT(*due, 50ms);
    EXPECT_FALSE(h.take_pending().has_value());
}

TEST(RepaintHandle, CopiesShareOneStateAndWakeFromAnyThread) {
    RepaintHandle h;
    std::atomic<int> wakes{0};
    h.set_wake([&] { ++wakes; });
    RepaintHandle copy = h;
    std::thread([copy] { copy.request_repaint(); }).join();
    EXPECT_EQ(wakes.load(), 1);
    auto due = h.take_pending();
    ASSERT_TRUE(due.has_value());
    // request_repaint asks for an immediate repaint, so the delay is zero or already past.
    EXPECT_LE(*due, 0ms);
    h.set_wake(nullptr);
    copy.request_repaint();
    // With the wake cleared, requests still work but call nothing.
    EXPECT_EQ(wakes.load(), 1);
}

// The runner tears its window down after set_wake(nullptr): a worker that is
// inside the wake function right then must have left it before that returns.
TEST(RepaintHandle, ClearingTheWakeWaitsForAWakeInProgress) {
    RepaintHandle h;
    std::promise<void> entered, release;
    auto release_future = release.get_future().share();
    std::atomic<bool> left{false};
    h.set_wake([&, release_future] {
        entered.set_value();
        release_future.wait();
        left = true;
    });
    std::thread worker([h] { h.request_repaint(); });
    entered.get_future().wait();
    std::atomic<bool> cleared{false};
    std::thread runner([&] {
        h.set_wake(nullptr);
        cleared = true;
    });
    // The pause gives the runner time to return if set_wake did not block, and cleared must still
    // be false.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(cleared.load());
    release.set_value();
    runner.join();
    EXPECT_TRUE(left.load());
    worker.join();
}

}  // namespace
}  // namespace corvane
