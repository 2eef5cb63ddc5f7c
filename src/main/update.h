// The per-frame update and the scan life cycle.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "viewer_app.h"
#include "window_runner.h"

namespace corvane {

// The application's per-frame update: drains the scan channel, keeps frames
// coming while a scan runs, refilters and sorts stale lists, then draws.
void update_viewer(ViewerApp& app, UiContext& ui);

// Takes every waiting scan message off the channel without blocking.
void drain_scan_channel(ViewerApp& app);

// Starts a scan of this computer (no folder) or of `folder` on a detached
// worker thread. Ignored while a scan runs.
void start_scan(ViewerApp& app, std::optional<std::filesystem::path> folder);

// Asks for a folder with the native picker and scans it; a cancelled picker
// changes nothing.
void pick_scan_folder(ViewerApp& app);

// The status text written when a scan is done.
std::string build_scan_summary(const ViewerApp& app);

// `count` in decimal with "," between groups of three digits.
std::string format_thousands(std::uint64_t count);

}  // namespace corvane
