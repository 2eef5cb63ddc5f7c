// A scan whose thread the system will not start: in a child process whose
// user may run no more processes (threads count as processes there), so
// that the test process itself keeps its threads.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "main/model/scan_session.h"
#include "support/child_run_posix.h"

namespace corvane {
namespace {

// The scan state after `start_scan`, as one line of text.
std::string scan_state(const ViewerApp& app) {
    return fmt::format("scanning={} channel={} rows={} progress='{}' status='{}'", app.scanning,
                       app.scan_rx.has_value(), app.history.size(), app.progress_text, app.status);
}

TEST(ScanStart, AThreadThatCannotStartEndsTheScanWithTheReason) {
    // The limit binds every user but root, so the child drops root's rights.
    const std::optional<std::string> seen = test::run_in_child(test::ChildRights::Unprivileged, [] {
        rlimit limit{};
        if (::getrlimit(RLIMIT_NPROC, &limit) != 0) return std::string("getrlimit failed");
        limit.rlim_cur = 0;
        if (::setrlimit(RLIMIT_NPROC, &limit) != 0) return std::string("setrlimit failed");
        ViewerApp app;
        app.history.push_back({"Chrome", "Default", "https://a.test/", "a", {}, 1});
        start_scan(app, std::nullopt);
        std::string out = scan_state(app);
        // The next frame finds no channel to drain and changes nothing.
        drain_scan_channel(app);
        out += "\n" + scan_state(app);
        // The scanning state is left: a second request is not ignored.
        app.status = "before the second request";
        start_scan(app, std::nullopt);
        out += "\n" + scan_state(app);
        return out;
    });
    if (!seen) GTEST_SKIP() << "no unprivileged user to run as";
    const std::string failed =
        "scanning=false channel=false rows=0 progress='' status='The scan could not start: "
        "Resource temporarily unavailable'";
    EXPECT_EQ(*seen, failed + "\n" + failed + "\n" + failed);
}

}  // namespace
}  // namespace corvane
