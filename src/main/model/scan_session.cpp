/*
 * Runs the scan life cycle for the viewer. start_scan clears the tables and state, then launches a
 * worker that sends ScanMessages over a channel. drain_scan_channel, called each frame, takes
 * messages off without blocking and hands each to handle_message, which fills profiles, progress,
 * rows and warnings until the Done message writes the summary. stop_scan ends a running worker.
 * The receiver scan_rx and the scanning flag together mark a scan in progress.
 */
#include "main/model/scan_session.h"

#include <fmt/format.h>

#include "discovery/scan_worker.h"
#include "extract/utf8.h"
#include "main/model/append_rows.h"
#include "main/model/artifacts.h"
#include "main/model/number_text.h"
#include "main/model/row_code_points.h"

namespace corvane {
namespace {

// Plural suffix: 1 gives an empty suffix, while 0 and 2 give "s".
const char* plural(std::size_t n) { return n == 1 ? "" : "s"; }

// Handles one message; returns false when the scan is over (Done).
bool handle_message(ViewerApp& app, ScanMessage& message) {
    // Profiles comes from discovery: its count becomes the progress total until Progress messages
    // replace it, and each profile's browser goes into known_browsers, whose size is the browser
    // count in the summary.
    if (auto* m = std::get_if<ScanMessage::Profiles>(&message.value)) {
        app.profiles = std::move(m->profiles);
        app.progress_total = app.profiles.size();
        for (const ProfileInfo& p : app.profiles) app.known_browsers.insert(p.browser);
        for (const std::string& w : m->warnings)
            app.warnings.push_back(fmt::format("discovery  \u00B7  {}", w));
    } else if (auto* m = std::get_if<ScanMessage::Progress>(&message.value)) {
        app.progress_done = m->index;
        app.progress_total = m->total;
        app.progress_text = fmt::format("Reading {}", m->text);
    } else if (auto* m = std::get_if<ScanMessage::ProfileData>(&message.value)) {
        ProfileArtifacts& a = m->artifacts;
        // The characters are noted first, while the rows are still in `a`; append_rows then takes
        // each artifact's arriving rows into the app's lists.
        note_row_code_points(app.code_points, a);
        for_each_artifact([&](auto artifact) {
            using Artifact = decltype(artifact);
            append_rows(Artifact::rows(app), a.*Artifact::ARRIVING);
        });
        for (const std::string& w : a.warnings)
            app.warnings.push_back(fmt::format("{} / {}  \u00B7  {}", m->browser, m->profile, w));
        app.dirty = true;
    } else {
        // Any other alternative is Done: the scan ends, progress is shown complete and the summary
        // replaces the status.
        app.scanning = false;
        app.progress_text.clear();
        app.progress_done = app.progress_total;
        app.dirty = true;
        app.status = build_scan_summary(app);
        return false;
    }
    return true;
}

}  // namespace

std::string build_scan_summary(const ViewerApp& app) {
    if (app.profiles.empty()) {
        // With no profiles, the summary names the scanned folder when one was given, so the user
        // can see which path turned up nothing.
        if (!app.scan_source.empty())
            return fmt::format(
                "No browser profiles found under {}.  Point at a drive root, a Users folder, a "
                "single "
                "user's home, a browser's User Data folder, or one profile directory.",
                app.scan_source);
        return "No browser profiles found on this computer.";
    }
    std::string warnings;
    if (!app.warnings.empty())
        warnings = fmt::format("  \u00B7  {} extraction warning{}", app.warnings.size(),
                               plural(app.warnings.size()));
    std::string source;
    if (!app.scan_source.empty()) source = fmt::format("  \u00B7  from {}", app.scan_source);
    std::string counts;
    // Example: 1234 rows of the first artifact give "1,234 <kind_word>  ·  " ahead of the profile
    // count.
    for_each_artifact([&](auto artifact) {
        using Artifact = decltype(artifact);
        counts += fmt::format("{} {}  \u00B7  ", format_thousands(Artifact::rows(app).size()),
                              Artifact::TEXTS.kind_word);
    });
    return fmt::format("{}{} profile{} from {} browser{}{}{}", counts, app.profiles.size(),
                       plural(app.profiles.size()), app.known_browsers.size(),
                       plural(app.known_browsers.size()), warnings, source);
}

bool has_data(const ViewerApp& app) {
    bool any = false;
    for_each_artifact([&](auto artifact) { any = any || !decltype(artifact)::rows(app).empty(); });
    return any;
}

void drain_scan_channel(ViewerApp& app) {
    // The loop runs while a receiver is held; Done or a disconnect drops it, which ends both this
    // loop and every later call.
    while (app.scan_rx) {
        TryRecv<ScanMessage> next = app.scan_rx->try_recv();
        if (next.status == RecvStatus::Empty) return;
        if (next.status == RecvStatus::Disconnected) {
            // The scan thread ended without Done: leave the scanning state and
            // keep every text as it was.
            app.scanning = false;
            app.scan_rx.reset();
            return;
        }
        if (!handle_message(app, *next.value)) {
            app.scan_rx.reset();
            return;
        }
    }
}

void start_scan(ViewerApp& app, std::optional<std::filesystem::path> folder) {
    // A second start while a scan runs is ignored; each artifact's rows and filtered lists are
    // cleared before anything else.
    if (app.scanning) return;
    for_each_artifact([&](auto artifact) {
        decltype(artifact)::rows(app).clear();
        decltype(artifact)::filtered(app).clear();
    });
    app.profiles.clear();
    app.known_browsers.clear();
    app.warnings.clear();

    app.scanning = true;
    app.progress_done = 0;
    app.progress_total = 0;
    app.progress_text = "Detecting browsers...";
    app.scan_source = folder ? path_display_text(*folder) : std::string();
    app.status = app.scan_source.empty() ? std::string("Scanning this computer...")
                                         : fmt::format("Scanning {}...", app.scan_source);

    // A previous scan's thread may still be releasing what it read.
    app.scan_thread.stop_and_wait(kScanStopWait);
    app.scan_rx.reset();
    auto started =
        start_channel_worker<ScanMessage>([folder = std::move(folder)](ScanSender sender) mutable {
            scan_worker(std::move(sender), std::move(folder));
        });
    // If no worker could start, the scanning state is left at once and the error goes into the
    // status; scan_rx stays empty, so draining does nothing.
    if (!started) {
        app.scanning = false;
        app.progress_text.clear();
        app.status = fmt::format("The scan could not start: {}", started.error());
        return;
    }
    app.scan_rx.emplace(std::move(started->receiver));
    app.scan_thread = std::move(started->worker);
}

// Even when the thread does not end within `limit`, the receiver is dropped, so none of its later
// messages reach the app.
bool stop_scan(ViewerApp& app, std::chrono::milliseconds limit) {
    bool ended = app.scan_thread.stop_and_wait(limit);
    app.scan_rx.reset();
    app.scanning = false;
    return ended;
}

}  // namespace corvane
