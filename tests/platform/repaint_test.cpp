#include "platform/repaint.h"

#include <gtest/gtest.h>

#include <atomic>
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
    EXPECT_LE(*due, 0ms);
    h.set_wake(nullptr);
    copy.request_repaint();
    EXPECT_EQ(wakes.load(), 1);
}

}  // namespace
}  // namespace corvane
