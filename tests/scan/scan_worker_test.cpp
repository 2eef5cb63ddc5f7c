// The message protocol of one scan, on real (empty) profile folders.
#include "discovery/scan_worker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "support/fixtures.h"
#include "support/profile_info.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary tree, and root is that tree's path.
class ScanWorker : public ::testing::Test {
  protected:
    test::TempTree dir;
    const fs::path root = dir.path();

    // Makes n empty profile folders p0, p1, … under root, alternating by index: even ones get
    // BrowserFamily::Chromium, odd ones BrowserFamily::Firefox.
    std::vector<ProfileInfo> profiles(int n) {
        std::vector<ProfileInfo> out;
        for (int i = 0; i < n; ++i) {
            fs::path dir = root / ("p" + std::to_string(i));
            fs::create_directories(dir);
            out.push_back({i % 2 ? "Firefox" : "Chrome", "Profile " + std::to_string(i), dir,
                           i % 2 ? BrowserFamily::Firefox : BrowserFamily::Chromium});
        }
        return out;
    }

    // Every message until the channel closes.
    static std::vector<ScanMessage> drain(ScanReceiver& rx) {
        std::vector<ScanMessage> out;
        for (;;) {
            auto r = rx.try_recv();
            // Returns only once every sender is gone; while one lives, an empty channel just
            // yields and loops.
            if (r.status == RecvStatus::Disconnected) return out;
            if (r.status == RecvStatus::Message)
                out.push_back(std::move(*r.value));
            else
                std::this_thread::yield();
        }
    }
};

TEST_F(ScanWorker, NoProfileSendsProfilesThenDone) {
    auto [tx, rx] = make_channel<ScanMessage>();
    // With no profile under root, the scan should send just the empty list and Done.
    std::thread worker(scan_worker, std::move(tx), std::optional<fs::path>(root));
    auto messages = drain(rx);
    worker.join();
    ASSERT_EQ(messages.size(), 2u);
    auto* p = std::get_if<ScanMessage::Profiles>(&messages[0].value);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->profiles.empty());
    EXPECT_TRUE(std::holds_alternative<ScanMessage::Done>(messages[1].value));
}

TEST_F(ScanWorker, ProfilesThenProgressAndDataPerProfileThenDone) {
    auto list = profiles(2);
    auto [tx, rx] = make_channel<ScanMessage>();
    scan_profiles(tx, list);
    { ScanSender closing = std::move(tx); }
    // drain ends on Disconnected, which needs the moved-out sender in the block above to have been
    // destroyed.
    auto messages = drain(rx);
    // One list, then a progress and a data message per profile, then Done: for two profiles that
    // is 1 + 4 + 1 = 6.
    ASSERT_EQ(messages.size(), 1u + 2 * list.size() + 1);

    auto* p = std::get_if<ScanMessage::Profiles>(&messages[0].value);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->profiles, list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Profile i's progress sits at 1 + 2i and its data at 2 + 2i; for i = 1 those are messages
        // 3 and 4.
        auto* progress = std::get_if<ScanMessage::Progress>(&messages[1 + 2 * i].value);
        ASSERT_NE(progress, nullptr) << i;
        EXPECT_EQ(progress->text, list[i].browser + " / " + list[i].profile);
        EXPECT_EQ(progress->index, i);
        EXPECT_EQ(progress->total, list.size());
        auto* data = std::get_if<ScanMessage::ProfileData>(&messages[2 + 2 * i].value);
        ASSERT_NE(data, nullptr) << i;
        EXPECT_EQ(data->browser, list[i].browser);
        EXPECT_EQ(data->profile, list[i].profile);
    }
    EXPECT_TRUE(std::holds_alternative<ScanMessage::Done>(messages.back().value));
}

TEST_F(ScanWorker, ReceiverDroppedMidScanStillEndsNormally) {
    auto list = profiles(40);
    auto [tx, rx] = make_channel<ScanMessage>();
    // Held in an optional so the receiver can be destroyed mid-scan with reset().
    std::optional<ScanReceiver> receiver(std::move(rx));
    std::thread worker([tx = std::move(tx), list]() mutable {
        scan_profiles(tx, list);
        ScanSender closing = std::move(tx);
    });
    // Take the profile list and the first progress report, then walk away.
    int seen = 0;
    // Counts only Message results; Disconnected fails the test, since the sender is still alive
    // here.
    while (seen < 2) {
        auto r = receiver->try_recv();
        ASSERT_NE(r.status, RecvStatus::Disconnected);
        if (r.status == RecvStatus::Message) ++seen;
    }
    // Drops the receiver while the worker still has most of the 40 profiles to scan.
    receiver.reset();
    worker.join();  // every later send failed silently and the worker returned
    SUCCEED();
}

}  // namespace
}  // namespace corvane
