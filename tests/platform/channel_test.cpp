/*
 * Tests the channel that make_channel returns as a Sender and Receiver pair. try_recv never waits
 * and reports Message, Empty or Disconnected. A copy of a Sender counts as another producer, so
 * Disconnected comes only after every sender is gone and the queue is drained. A send to a dropped
 * receiver returns false. The last test has eight threads sending at once and checks that nothing
 * is lost and each thread's order is kept.
 */
#include "platform/channel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace corvane {
namespace {

TEST(Channel, DeliversInOrderThenReportsEmpty) {
    auto [tx, rx] = make_channel<std::string>();
    EXPECT_EQ(rx.try_recv().status, RecvStatus::Empty);
    EXPECT_TRUE(tx.send("a"));
    EXPECT_TRUE(tx.send("b"));
    auto first = rx.try_recv();
    ASSERT_EQ(first.status, RecvStatus::Message);
    EXPECT_EQ(*first.value, "a");
    EXPECT_EQ(*rx.try_recv().value, "b");
    EXPECT_EQ(rx.try_recv().status, RecvStatus::Empty);
}

TEST(Channel, DisconnectedOnlyAfterEveryQueuedMessageAndEverySender) {
    auto [tx, rx] = make_channel<int>();
    auto second = std::make_unique<Sender<int>>(tx);  // a copy is one more producer
    tx.send(1);
    { Sender<int> gone = std::move(tx); }
    EXPECT_EQ(*rx.try_recv().value, 1);
    EXPECT_EQ(rx.try_recv().status, RecvStatus::Empty);  // the copy is still alive
    second->send(2);
    second.reset();
    EXPECT_EQ(*rx.try_recv().value, 2);
    EXPECT_EQ(rx.try_recv().status, RecvStatus::Disconnected);
    // Disconnected lasts: asking again after it gives it again rather than going back to Empty.
    EXPECT_EQ(rx.try_recv().status, RecvStatus::Disconnected);
}

TEST(Channel, SendToDroppedReceiverFailsQuietly) {
    auto [tx, rx] = make_channel<std::vector<int>>();
    tx.send({1, 2, 3});  // queued, then discarded with the receiver
    { Receiver<std::vector<int>> gone = std::move(rx); }
    EXPECT_FALSE(tx.send({4}));
}

TEST(Channel, ManyProducersLoseNothing) {
    auto [tx, rx] = make_channel<int>();
    constexpr int kThreads = 8, kEach = 5000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([s = tx, t] {
            for (int i = 0; i < kEach; ++i) s.send(t * kEach + i);
        });
    { Sender<int> gone = std::move(tx); }
    std::vector<int> last(kThreads, -1);
    long received = 0;
    for (;;) {
        auto r = rx.try_recv();
        if (r.status == RecvStatus::Disconnected) break;
        // Empty here only means the threads have not caught up; the loop keeps asking until the
        // senders captured by the threads are all gone as well.
        if (r.status == RecvStatus::Empty) continue;
        // Values are t * kEach + i, so dividing by kEach gives the sending thread: 12345 / 5000 is
        // thread 2.
        int t = *r.value / kEach;
        EXPECT_GT(*r.value, last[t]);  // each producer's order is kept
        last[t] = *r.value;
        ++received;
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(received, long(kThreads) * kEach);
}

}  // namespace
}  // namespace corvane
