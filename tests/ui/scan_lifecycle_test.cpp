// The scan life cycle as the per-frame update drives it: draining the channel,
// the repaint while scanning, and what start_scan empties and keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "main/app/app_object.h"
#include "main/app/frame.h"
#include "main/model/scan_session.h"
#include "model/sort_keys.h"
#include "odd_name.h"
#include "platform/files.h"
#include "platform/run_folder.h"
#include "support/fixtures.h"
#include "support/harness.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// An app whose scan channel the test feeds by hand, as the scan thread would.
struct FedScan {
    // Supplies the UI for each frame and holds the repaint requests that tests read back with
    // take_pending.
    test::Harness h;
    ViewerApp app;
    // Optional so a test can reset it, closing the channel the way a scan thread that exits would.
    std::optional<ScanSender> tx;

    // Leaves the app as a computer scan's start does: scanning, with its status and progress
    // texts, and the receiving end installed while the sending end stays with the test.
    FedScan() {
        auto [s, r] = make_channel<ScanMessage>();
        tx.emplace(std::move(s));
        app.scanning = true;
        app.status = "Scanning this computer...";
        app.progress_text = "Detecting browsers...";
        app.scan_rx.emplace(std::move(r));
    }
    // ASSERT_TRUE here returns only from this helper; a failed send still fails the test, but the
    // caller goes on.
    void send(ScanMessage m) { ASSERT_TRUE(tx->send(std::move(m))); }
    // One frame of update_viewer, the step that drains the channel in these tests.
    void frame() {
        h.frame([&] { update_viewer(app, h.ui()); });
    }
};

// A profile at /p/<name>; the family is Chromium whatever the browser name.
ProfileInfo profile(std::string browser, std::string name) {
    return {std::move(browser), std::move(name), fs::path("/p") / name, BrowserFamily::Chromium};
}

// A ProfileData message with `rows` history rows and `rows` bookmark rows, history URLs numbered
// from 0, and the given warnings; zero rows with no warnings gives an empty profile.
ScanMessage data(std::string browser, std::string name, std::size_t rows,
                 std::vector<std::string> warnings) {
    ProfileArtifacts a;
    for (std::size_t i = 0; i < rows; ++i) {
        a.history.push_back({browser, name, "https://e.test/" + std::to_string(i), "t", {}, 1});
        a.bookmarks.push_back({browser, name, "f", "n", "https://b.test/", {}});
    }
    a.warnings = std::move(warnings);
    return {ScanMessage::ProfileData{std::move(browser), std::move(name), std::move(a)}};
}

// Pins the defaults new_viewer_app sets, including the intro text's byte length of 170, so any
// edit to that text shows here.
TEST(ScanLifecycle, FreshStartIsDarkAndIdle) {
    test::Harness h;
    CreationContext creation{h.ui(), nullptr};
    ViewerApp app = new_viewer_app(creation);
    EXPECT_FALSE(app.light_theme);
    EXPECT_EQ(app.status, INTRO_STATUS);
    EXPECT_EQ(app.status.size(), 170u);
    EXPECT_EQ(app.tab, Tab::History);
    EXPECT_FALSE(app.dirty);
    EXPECT_FALSE(app.scanning);
    EXPECT_FALSE(app.scan_rx.has_value());
    EXPECT_EQ(app.sort[0], (SortState{keys::HistoryWhen, true}));
    EXPECT_EQ(app.sort[1], (SortState{keys::BookmarkAdded, true}));
    EXPECT_EQ(app.sort[2], (SortState{keys::DownloadStarted, true}));
    EXPECT_EQ(app.sort[3], (SortState{keys::ExtensionName, false}));
    // An idle window asks for no repaint of its own.
    h.frame([&] { update_viewer(app, h.ui()); });
    EXPECT_FALSE(h.ui().repaint.take_pending().has_value());
}

// Every message queued before the frame, Done included, is handled within that one frame: the scan
// ends, progress_done ends at 3 though the last Progress carried 2, and the summary replaces the
// status.
TEST(ScanLifecycle, AllWaitingMessagesAreTakenInOneFrame) {
    FedScan s;
    s.send({ScanMessage::Profiles{{profile("Chrome", "Default"), profile("Chrome", "Profile 1"),
                                   profile("Firefox", "abc.default")}}});
    s.send({ScanMessage::Progress{"Chrome / Default", 0, 3}});
    s.send(data("Chrome", "Default", 2, {"history: open x: boom"}));
    s.send({ScanMessage::Progress{"Chrome / Profile 1", 1, 3}});
    s.send(data("Chrome", "Profile 1", 1, {}));
    s.send({ScanMessage::Progress{"Firefox / abc.default", 2, 3}});
    // Zero rows but two warnings: each warning is shown prefixed by its browser and profile, in
    // the order sent.
    s.send(data("Firefox", "abc.default", 0, {"bookmarks: a", "extensions: b"}));
    s.send({ScanMessage::Done{}});
    s.frame();

    EXPECT_FALSE(s.app.scanning);
    EXPECT_FALSE(s.app.scan_rx.has_value());
    EXPECT_TRUE(s.app.progress_text.empty());
    EXPECT_EQ(s.app.progress_done, 3u);
    EXPECT_EQ(s.app.progress_total, 3u);
    EXPECT_FALSE(s.app.dirty);  // refiltered and sorted in the same frame
    ASSERT_EQ(s.app.history.size(), 3u);
    // Default's two rows arrive first, so Profile 1's single row is expected at index 2.
    EXPECT_EQ(s.app.history[2].profile, "Profile 1");
    EXPECT_EQ(s.app.filtered_history.size(), 3u);
    // Chrome's two profiles count once, giving the two browsers in the summary.
    EXPECT_EQ(s.app.known_browsers, (std::set<std::string>{"Chrome", "Firefox"}));
    EXPECT_EQ(s.app.warnings,
              (std::vector<std::string>{"Chrome / Default  \u00B7  history: open x: boom",
                                        "Firefox / abc.default  \u00B7  bookmarks: a",
                                        "Firefox / abc.default  \u00B7  extensions: b"}));
    // URLs and bookmarks are 2 + 1 + 0 = 3 each; warnings are 1 + 0 + 2 = 3; three profiles come
    // from two browsers.
    EXPECT_EQ(s.app.status,
              "3 URLs  \u00B7  3 bookmarks  \u00B7  0 downloads  \u00B7  0 extensions  \u00B7  3 "
              "profiles from 2 "
              "browsers  \u00B7  3 extraction warnings");
    // The frame in which the scan ended asks for no further repaint.
    EXPECT_FALSE(s.h.ui().repaint.take_pending().has_value());
}

// While scanning, each frame asks for another within 50 to 100 ms, so progress shows without any
// input.
TEST(ScanLifecycle, ProgressWhileScanningKeepsFramesComing) {
    FedScan s;
    s.send({ScanMessage::Profiles{{profile("Edge", "Default"), profile("Edge", "Guest"),
                                   profile("Brave", "A"), profile("Brave", "B"),
                                   profile("Opera", "Opera Stable")}}});
    s.send({ScanMessage::Progress{"Edge / Default", 0, 5}});
    s.frame();
    EXPECT_TRUE(s.app.scanning);
    EXPECT_EQ(s.app.progress_done, 0u);
    EXPECT_EQ(s.app.progress_total, 5u);
    // progress_text puts Reading before the Progress label; the status keeps the scanning text
    // until the scan ends.
    EXPECT_EQ(s.app.progress_text, "Reading Edge / Default");
    EXPECT_EQ(s.app.status, "Scanning this computer...");
    auto pending = s.h.ui().repaint.take_pending();
    ASSERT_TRUE(pending.has_value());
    EXPECT_LE(*pending, std::chrono::milliseconds(100));
    EXPECT_GT(*pending, std::chrono::milliseconds(50));

    // A profile with no rows and no warnings still marks the lists stale and
    // is refiltered in the frame it arrives.
    s.send(data("Edge", "Default", 0, {}));
    // Cleared by hand so the frame has stale filtered lists to rebuild before dirty is checked.
    s.app.filtered_history = {};
    s.frame();
    EXPECT_FALSE(s.app.dirty);
    EXPECT_TRUE(s.app.scanning);
    EXPECT_TRUE(s.h.ui().repaint.take_pending().has_value());
}

// A closed channel without Done ends the scan and drops the receiver, yet writes no summary and
// keeps the last progress figures.
TEST(ScanLifecycle, ChannelClosedWithoutDoneLeavesTextsAsTheyWere) {
    FedScan s;
    s.send({ScanMessage::Profiles{{profile("Vivaldi", "Default")}}});
    s.send({ScanMessage::Progress{"Vivaldi / Default", 0, 1}});
    s.frame();
    // Both are cleared after the first frame, so the checks below see only what the second frame
    // did.
    s.app.dirty = false;
    s.h.ui().repaint.take_pending();
    s.tx.reset();  // the scan thread ends without Done
    s.frame();
    EXPECT_FALSE(s.app.scanning);
    EXPECT_FALSE(s.app.scan_rx.has_value());
    EXPECT_EQ(s.app.status, "Scanning this computer...");
    EXPECT_EQ(s.app.progress_text, "Reading Vivaldi / Default");
    EXPECT_EQ(s.app.progress_done, 0u);
    EXPECT_EQ(s.app.progress_total, 1u);
    EXPECT_FALSE(s.app.dirty);
    EXPECT_FALSE(s.h.ui().repaint.take_pending().has_value());
}

// Closing the sender loses nothing already queued: the frame takes all 4 rows before it sees the
// channel closed.
TEST(ScanLifecycle, MessagesQueuedBeforeTheSenderWentAwayAreStillTaken) {
    FedScan s;
    s.send({ScanMessage::Profiles{{profile("Tor", "Default")}}});
    s.send(data("Tor", "Default", 4, {}));
    s.tx.reset();
    s.frame();
    EXPECT_EQ(s.app.history.size(), 4u);
    EXPECT_FALSE(s.app.scanning);
}

// start_scan during a scan is ignored for a computer scan and a folder scan alike: results,
// warnings, status and scan_source stay, and the first channel keeps feeding the app.
TEST(ScanLifecycle, ScanRequestWhileScanningChangesNothing) {
    FedScan s;
    s.send(data("Chrome", "Default", 3, {"w"}));
    s.frame();
    ASSERT_EQ(s.app.history.size(), 3u);
    start_scan(s.app, std::nullopt);
    start_scan(s.app, fs::path("/somewhere"));
    EXPECT_EQ(s.app.history.size(), 3u);
    EXPECT_EQ(s.app.warnings.size(), 1u);
    EXPECT_EQ(s.app.status, "Scanning this computer...");
    // Empty, as the computer scan left it, though the second request named a folder.
    EXPECT_TRUE(s.app.scan_source.empty());
    // Still the first scan's channel: its messages keep arriving.
    s.send(data("Chrome", "Default", 1, {}));
    s.frame();
    EXPECT_EQ(s.app.history.size(), 4u);
}

// Real scans on a real worker thread, pointed at empty folders.
class RealScan : public ::testing::Test {
  protected:
    // Every folder the variables below name lives in this temporary tree, so a scan finds only
    // empty folders.
    test::TempTree dir;
    const fs::path root = dir.path();
    // Each ScopedEnv sets one variable for the fixture's life; the Windows variables are set on
    // every system.
    test::ScopedEnv local{"LOCALAPPDATA", (root / "local").string()};
    test::ScopedEnv roaming{"APPDATA", (root / "roaming").string()};
    test::ScopedEnv home{"USERPROFILE", (root / "home").string()};
    // This system's own layouts read HOME and XDG_CONFIG_HOME.
    test::ScopedEnv linux_home{"HOME", (root / "home").string()};
    test::ScopedEnv config{"XDG_CONFIG_HOME", std::nullopt};
    // Runs after the members are built, so the variables already name these folders; "empty
    // folder" is the target of folder scans.
    void SetUp() override {
        for (const char* sub : {"local", "roaming", "home", "empty folder"})
            fs::create_directories(root / sub);
    }

    // Frames every 5 ms while scanning, for at most 2000 frames (about 10 s of sleep), then fails
    // if the scan is still running; the ASSERT returns only from this helper.
    static void run_until_idle(test::Harness& h, ViewerApp& app) {
        for (int i = 0; i < 2000 && app.scanning; ++i) {
            h.frame([&] { update_viewer(app, h.ui()); });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(app.scanning);
    }
};

// start_scan empties every result list and the profiles, browsers and warnings, but keeps the
// search, time filter, browser choice, sort, tab and theme; a folder scan names its path in
// scan_source and in the status.
TEST_F(RealScan, StartScanEmptiesResultsAndKeepsChoices) {
    test::Harness h;
    ViewerApp app;
    app.history.resize(2);
    app.bookmarks.resize(1);
    app.downloads.resize(1);
    app.extensions.resize(1);
    app.profiles.push_back(profile("Chrome", "Default"));
    app.known_browsers = {"Chrome"};
    app.warnings = {"old"};
    app.filtered_history = {0, 1};
    app.filtered_bookmarks = {0};
    app.filtered_downloads = {0};
    app.filtered_extensions = {0};
    app.search = "  needle ";
    app.time_filter = TimeFilter::Last30Days;
    app.selected_browsers = {"Chrome"};
    app.sort[0] = {keys::HistoryTitle, false};
    app.tab = Tab::Downloads;
    app.light_theme = true;

    start_scan(app, root / "empty folder");
    EXPECT_TRUE(app.scanning);
    EXPECT_TRUE(app.scan_rx.has_value());
    EXPECT_EQ(app.progress_text, "Detecting browsers...");
    EXPECT_EQ(app.progress_done, 0u);
    EXPECT_EQ(app.progress_total, 0u);
    EXPECT_EQ(app.scan_source, (root / "empty folder").string());
    EXPECT_EQ(app.status, "Scanning " + (root / "empty folder").string() + "...");
    EXPECT_TRUE(app.history.empty() && app.bookmarks.empty() && app.downloads.empty() &&
                app.extensions.empty());
    EXPECT_TRUE(app.profiles.empty() && app.known_browsers.empty() && app.warnings.empty());
    EXPECT_TRUE(app.filtered_history.empty() && app.filtered_bookmarks.empty() &&
                app.filtered_downloads.empty() && app.filtered_extensions.empty());
    EXPECT_EQ(app.search, "  needle ");
    EXPECT_EQ(app.time_filter, TimeFilter::Last30Days);
    EXPECT_EQ(app.selected_browsers, (std::set<std::string>{"Chrome"}));
    EXPECT_EQ(app.sort[0], (SortState{keys::HistoryTitle, false}));
    EXPECT_EQ(app.tab, Tab::Downloads);
    EXPECT_TRUE(app.light_theme);

    // The empty folder holds no profile, so the final status is the hint for folder scans.
    run_until_idle(h, app);
    EXPECT_EQ(
        app.status,
        "No browser profiles found under " + (root / "empty folder").string() +
            ".  Point at a drive root, a Users folder, a single user's home, a browser's User "
            "Data folder, or one profile directory.");
    EXPECT_FALSE(app.scan_rx.has_value());
}

// The run's copies of the evidence now, apart from the folder's lock.
std::vector<fs::path> live_copies() {
    std::vector<fs::path> found;
    auto folder = run_temp_folder();
    if (!folder) return found;
    std::error_code ec;
    for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() != "lock") found.push_back(it->path());
    return found;
}

// Closing the window mid-scan: the scan is asked to stop and ends within the
// bound, its connection closed and its copies removed, whether it was
// copying or querying when asked.
TEST_F(RealScan, AStoppedScanEndsWithinTheBoundAndLeavesNoCopy) {
    // A History file of 400000 rows keeps the scan busy long enough to be stopped while copying or
    // querying.
    const fs::path profile = root / "big" / "Default";
    fs::create_directories(profile);
    test::make_chromium_history(
        profile / "History",
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400000) "
        "INSERT INTO urls(url, title, visit_count, typed_count, last_visit_time, hidden) "
        "SELECT 'https://example.com/page/' || i || '/' || hex(randomblob(16)), 'Page ' || i, "
        "i % 50, 0, 13300000000000000 + i * 1000000, 0 FROM n;");
    // No copy may be left over before the scan starts, or the poll below would see it at once.
    ASSERT_TRUE(live_copies().empty());
    ViewerApp app;
    start_scan(app, profile);
    ASSERT_TRUE(app.scanning);
    bool copying = false;
    // Polls every 200 µs, up to 20000 times, until the scan's copy appears, so the stop comes
    // after copying has begun.
    for (int i = 0; i < 20000 && !copying; ++i) {
        copying = !live_copies().empty();
        if (!copying) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(copying) << "the scan made its copy";
    auto asked = std::chrono::steady_clock::now();
    // stop_scan must report success and return before kScanStopWait has passed.
    EXPECT_TRUE(stop_scan(app, kScanStopWait));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, kScanStopWait);
    EXPECT_FALSE(app.scanning);
    EXPECT_FALSE(app.scan_rx.has_value());
    EXPECT_EQ(live_copies(), std::vector<fs::path>{});
    EXPECT_FALSE(app.scan_thread.running());
}

// With the variables pointing at empty folders, a computer scan finds nothing and ends with the
// computer-wide message, leaving scan_source empty.
TEST_F(RealScan, ScanOfThisComputerWithNoBrowsers) {
    test::Harness h;
    ViewerApp app;
    start_scan(app, std::nullopt);
    EXPECT_EQ(app.status, "Scanning this computer...");
    EXPECT_TRUE(app.scan_source.empty());
    run_until_idle(h, app);
    EXPECT_EQ(app.status, "No browser profiles found on this computer.");
    EXPECT_TRUE(app.history.empty());
}

// Skipped where the file system refuses the name; otherwise the invalid part shows as U+FFFD in
// scan_source and the scan must still end.
TEST_F(RealScan, FolderNameThatIsNotValidTextIsShownWithReplacementCharacters) {
    test::Harness h;
    ViewerApp app;
    const std::optional<fs::path> odd = test::make_folder_with_invalid_name(root);
    if (!odd)
        GTEST_SKIP() << "Wine cannot show a folder name that is not valid text: its file system "
                        "refuses to make one";
    start_scan(app, *odd);
    // Compared through path_bytes of the same path with U+FFFD in place of the invalid part.
    EXPECT_EQ(app.scan_source, path_bytes(root / fs::path(u8"bad\uFFFDname")));
    run_until_idle(h, app);
}

}  // namespace
}  // namespace corvane
