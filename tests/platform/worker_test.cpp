// One-shot workers: one result, then a closed channel and a repaint request.
#include "platform/worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// Polls `rx` as a frame would until it is not Empty (or a generous deadline
// passes, so a fault fails the test instead of hanging it).
template <class T>
TryRecv<T> next_message(Receiver<T>& rx) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        TryRecv<T> got = rx.try_recv();
        if (got.status != RecvStatus::Empty || std::chrono::steady_clock::now() > deadline)
            return got;
        std::this_thread::sleep_for(1ms);
    }
}

void wait_for(const std::atomic<int>& count, int at_least) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (count.load() < at_least && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
}

TEST(Worker, SendsOneResultThenClosesAndAsksForAFrame) {
    RepaintHandle repaint;
    std::atomic<int> wakes{0};
    repaint.set_wake([&] { ++wakes; });
    Receiver<std::string> rx = start_worker(repaint, [] { return std::string("result"); });

    TryRecv<std::string> got = next_message(rx);
    ASSERT_EQ(got.status, RecvStatus::Message);
    EXPECT_EQ(*got.value, "result");
    EXPECT_EQ(next_message(rx).status, RecvStatus::Disconnected);
    wait_for(wakes, 1);
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_TRUE(repaint.take_pending().has_value());
    repaint.set_wake(nullptr);
}

TEST(Worker, AResultForADroppedReceiverIsIgnored) {
    RepaintHandle repaint;
    std::atomic<int> wakes{0};
    repaint.set_wake([&] { ++wakes; });
    std::promise<void> receiver_gone;
    auto gone = receiver_gone.get_future();
    {
        auto rx = start_worker(repaint, [gone = std::move(gone)]() mutable {
            gone.wait();
            return 42;
        });
    }
    receiver_gone.set_value();
    wait_for(wakes, 1);
    EXPECT_EQ(wakes.load(), 1);
    repaint.set_wake(nullptr);
}

TEST(Worker, AJobThatThrowsLeavesAClosedChannel) {
    RepaintHandle repaint;
    Receiver<int> rx = start_worker(repaint, []() -> int { throw std::runtime_error("no"); });
    EXPECT_EQ(next_message(rx).status, RecvStatus::Disconnected);
}

}  // namespace
}  // namespace corvane
