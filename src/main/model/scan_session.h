// The scan life cycle as the main window sees it: starting a scan on its own
// thread, taking its messages off the channel, and the summary it ends with.
// No drawing here: the frame calls these at fixed points.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "main/model/viewer_app.h"

namespace corvane {

// Takes every waiting scan message off the channel without blocking.
void drain_scan_channel(ViewerApp& app);

// How long closing the window, or starting a scan after one, waits for the
// scan thread to stop: well under the half second in which a closed window
// must be gone, and far more than a scan needs to reach its next stop check.
inline constexpr std::chrono::milliseconds kScanStopWait{300};

// Starts a scan of this computer (no folder) or of `folder` on a worker
// thread kept in `scan_thread`; a thread of the previous scan still ending is
// stopped and waited for first (within kScanStopWait). Ignored while a scan
// runs. When no thread can be started, the scan ends at once: the scanning
// state is left and the status says the scan could not start, and why.
void start_scan(ViewerApp& app, std::optional<std::filesystem::path> folder);

// Asks the running scan, if any, to stop and waits for it up to `limit`:
// true when it has ended, its connections closed and its copies removed.
// A scan still running after that is let go; what it holds is removed on the
// way out (platform/temp_file.h). Leaves the scanning state.
bool stop_scan(ViewerApp& app, std::chrono::milliseconds limit);

// True when any of the four row lists holds a row (all rows, not only the
// filtered ones).
bool has_data(const ViewerApp& app);

// The status text written when a scan is done.
std::string build_scan_summary(const ViewerApp& app);

}  // namespace corvane
