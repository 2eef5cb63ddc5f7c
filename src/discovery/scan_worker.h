// The body of the scan thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "discovery/scan_message.h"

namespace corvane {

// Discovers the profiles (of this computer when `root` is absent, else under
// `root`), then reads and reports them through `sender`: exactly
// 1 + 2n + 1 messages. Sends to a dropped receiver fail silently and the scan
// still runs to its end, unless the job is asked to stop (platform/worker.h):
// then it ends at its next stop check (between profiles, inside a copy or a
// query) without Done, having removed its copies. The channel closes when
// the worker returns.
void scan_worker(ScanSender sender, std::optional<std::filesystem::path> root);

// Steps after discovery: reports `profiles` with discovery's `warnings`,
// reads each one with extract_profile and ends with Done (or stops, as
// above, before a profile and before Done). `scan_worker` runs this on the
// list it discovered.
void scan_profiles(const ScanSender& sender, const std::vector<ProfileInfo>& profiles,
                   std::vector<std::string> warnings = {});

}  // namespace corvane
