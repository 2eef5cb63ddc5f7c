// The scan life cycle as the main window sees it: starting a scan on its own
// thread, taking its messages off the channel, and the summary it ends with.
// No drawing here: the frame calls these at fixed points.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "main/model/viewer_app.h"

namespace corvane {

// Takes every waiting scan message off the channel without blocking.
void drain_scan_channel(ViewerApp& app);

// Starts a scan of this computer (no folder) or of `folder` on a detached
// worker thread. Ignored while a scan runs.
void start_scan(ViewerApp& app, std::optional<std::filesystem::path> folder);

// True when any of the four row lists holds a row (all rows, not only the
// filtered ones).
bool has_data(const ViewerApp& app);

// The status text written when a scan is done.
std::string build_scan_summary(const ViewerApp& app);

}  // namespace corvane
