// Workers: a job on its own thread that reports over a channel, stops when
// asked and is waited for within a bound.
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
    // Ten seconds is far beyond any expected wait; once it passes, the last result, usually Empty,
    // is returned and the caller's status check fails.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        TryRecv<T> got = rx.try_recv();
        // Only Empty keeps polling, with a 1 ms sleep between tries so the loop does not spin.
        if (got.status != RecvStatus::Empty || std::chrono::steady_clock::now() > deadline)
            return got;
        std::this_thread::sleep_for(1ms);
    }
}

TEST(Worker, ReportsOverItsChannelWhichClosesWhenTheJobEnds) {
    auto started = start_channel_worker<std::string>([](Sender<std::string> tx) {
        tx.send("first");
        tx.send("second");
    });
    ASSERT_TRUE(started);
    Receiver<std::string>& rx = started->receiver;
    for (const char* expected : {"first", "second"}) {
        TryRecv<std::string> got = next_message(rx);
        ASSERT_EQ(got.status, RecvStatus::Message);
        EXPECT_EQ(*got.value, expected);
    }
    // Both sends were taken and the job has returned, so the channel should now read as closed,
    // not Empty.
    EXPECT_EQ(next_message(rx).status, RecvStatus::Disconnected);
    EXPECT_TRUE(started->worker.stop_and_wait(10s));
    EXPECT_FALSE(started->worker.running());
}

TEST(Worker, AStopRequestReachesTheJobAndTheWaitEndsWithIt) {
    EXPECT_FALSE(stop_requested()) << "a thread that runs no job is never asked to stop";
    std::atomic<bool> looping{false};
    std::atomic<bool> saw_stop{false};
    auto worker = Worker::start([&] {
        looping = true;
        while (!stop_requested()) std::this_thread::sleep_for(1ms);
        saw_stop = true;
    });
    ASSERT_TRUE(worker);
    while (!looping) std::this_thread::yield();
    EXPECT_TRUE(worker->running());
    EXPECT_FALSE(stop_requested()) << "the request belongs to the worker's thread";
    auto asked = std::chrono::steady_clock::now();
    EXPECT_TRUE(worker->stop_and_wait(10s));
    // The job polls every 1 ms, so the wait should end far sooner than the 10 s bound; 5 s leaves
    // room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 5s);
    EXPECT_TRUE(saw_stop);
    EXPECT_FALSE(worker->running());
    EXPECT_TRUE(worker->stop_and_wait(0ms)) << "an empty worker has nothing to wait for";
}

TEST(Worker, AJobThatDoesNotStopIsLetGoWhenTheWaitRunsOut) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Shared with the job through a copied pointer, so the flag lives as long as the let-go thread
    // needs it, even past the end of this test.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    auto worker = Worker::start([released, ended] {
        released.wait();
        *ended = true;
    });
    ASSERT_TRUE(worker);
    auto asked = std::chrono::steady_clock::now();
    // The job ignores stop requests and waits only for the promise, so the 50 ms bound runs out
    // and the call returns false.
    EXPECT_FALSE(worker->stop_and_wait(50ms));
    auto waited = std::chrono::steady_clock::now() - asked;
    EXPECT_GE(waited, 50ms);
    EXPECT_LT(waited, 5s);
    EXPECT_FALSE(worker->running()) << "the worker let its thread go";
    release.set_value();
    // Waits up to 1000 × 5 ms = 5 s for the released job to finish.
    for (int i = 0; i < 1000 && !*ended; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(*ended) << "the job ran on to its end";
}

TEST(Worker, AJobThatThrowsEndsWithItsChannelClosed) {
    auto started = start_channel_worker<int>([](Sender<int>) { throw std::runtime_error("no"); });
    ASSERT_TRUE(started);
    EXPECT_EQ(next_message(started->receiver).status, RecvStatus::Disconnected);
    EXPECT_TRUE(started->worker.stop_and_wait(10s));
}

TEST(Worker, AStopScopeLendsItsRequestToTheThreadAndGivesTheOldOneBack) {
    std::stop_source outer, inner;
    inner.request_stop();
    {
        StopScope a(outer.get_token());
        EXPECT_FALSE(stop_requested());
        {
            StopScope b(inner.get_token());
            EXPECT_TRUE(stop_requested());
        }
        // Leaving b restores a's token, which still reads false although inner was requested.
        EXPECT_FALSE(stop_requested());
        outer.request_stop();
        EXPECT_TRUE(stop_requested());
    }
    EXPECT_FALSE(stop_requested());
}

}  // namespace
}  // namespace corvane
