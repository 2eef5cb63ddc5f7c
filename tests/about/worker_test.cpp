// The one-shot workers: one result over the channel, then a repaint request;
// a result for a receiver that is gone is dropped quietly.
#include <fmt/format.h>

#include <thread>

#include "about/workers.h"
#include "service_fixture.h"

namespace corvane {
namespace {

using namespace test;

// Waits (bounded) until the worker asked for its repaint, which it does
// after sending.
bool wait_for_repaint(const RepaintHandle& repaint) {
    // 1000 polls 10 ms apart give the worker about ten seconds.
    for (int i = 0; i < 1000; ++i) {
        if (repaint.due()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Takes a result without blocking and requires the channel to be disconnected right after it,
// which shows the worker sent exactly one result and dropped its sender. An empty or already
// disconnected channel gives none.
template <class T>
std::optional<T> take_one(Receiver<T>& rx) {
    auto got = rx.try_recv();
    if (got.status != RecvStatus::Message) return std::nullopt;
    EXPECT_EQ(rx.try_recv().status, RecvStatus::Disconnected) << "one result, then the end";
    return std::move(got.value);
}

class Workers : public ServiceTest {};

TEST_F(Workers, EachSendsOneResultAndAsksForARepaint) {
    // One server answers both workers: version 1.1 for the check and status 201 for the feature
    // request.
    servers().https->set_routes(
        R"({"/pages/version/corvane-browser-viewer.txt": {"body": "1.1"},
            "/api/feature-request.php": {"status": 201}})");
    {
        RepaintHandle repaint;
        // An empty optional would mean no worker was started; the result is read only after the
        // repaint, which the worker asks for after sending.
        auto rx = start_update_check("corvane-browser-viewer", "1.0.0", repaint, options());
        ASSERT_TRUE(rx);
        ASSERT_TRUE(wait_for_repaint(repaint));
        EXPECT_EQ(take_one(*rx), (UpdateStatus{UpdateStatus::UpdateAvailable, "1.1"}));
    }
    {
        RepaintHandle repaint;
        // An empty email with the request "idea"; the 201 above makes it a success.
        auto rx = start_feature_request("corvane-browser-viewer", "1.0.0", "", "idea", repaint,
                                        options());
        ASSERT_TRUE(rx);
        ASSERT_TRUE(wait_for_repaint(repaint));
        EXPECT_EQ(take_one(*rx), Outcome::Success);
    }
    {
        RepaintHandle repaint;
        // No route serves the download, so curl fails with exit 22, and the install reports a
        // failure and writes exactly one log line.
        auto rx = start_auto_install("corvane-browser-viewer", "1.0.0", repaint, options());
        ASSERT_TRUE(rx);
        ASSERT_TRUE(wait_for_repaint(repaint));
        EXPECT_EQ(take_one(*rx), Outcome::Failure);
        EXPECT_EQ(log_messages(), std::vector<std::string>{"auto-update curl exit Some(22)"});
    }
}

TEST_F(Workers, ADroppedReceiverIsIgnored) {
    servers().https->set_routes(
        R"({"/pages/version/corvane-browser-viewer.txt": {"body": "1.1"}})");
    RepaintHandle repaint;
    // The receiver is moved into a block-scoped variable and destroyed, so the worker's send finds
    // no receiver.
    auto [tx, rx] = make_channel<UpdateStatus>();
    { auto dropped = std::move(rx); }
    // The worker runs on this thread, so by the time it returns the send has failed quietly and
    // the repaint has been asked for.
    update_check_worker(std::move(tx), "corvane-browser-viewer", "1.0.0", repaint, options());
    EXPECT_TRUE(repaint.due()) << "the repaint is asked for all the same";
}

}  // namespace
}  // namespace corvane
