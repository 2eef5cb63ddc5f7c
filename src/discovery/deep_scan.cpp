// The fallback walk for folders that hold no usual layout.
#include "discovery/profile_search.h"
#include "platform/files.h"
#include "platform/worker.h"

namespace corvane {

void deep_scan_for_profiles(ProfileList& found, const std::filesystem::path& folder, unsigned depth,
                            std::uint32_t& budget) {
    // A walk of a large drive takes a while: a scan asked to stop ends it.
    if (depth > kDeepScanMaxDepth || budget == 0 || stop_requested()) return;
    // A walk over a whole drive meets many folders closed to us (the
    // system's own); they are passed over without a word.
    auto entries = list_folder(folder);
    if (!entries) return;
    for (const FolderEntry& entry : *entries) {
        if (budget == 0) return;
        // Links are never walked, so a linked folder is not read twice and a
        // loop of links cannot hold the walk; nor is a link taken as a marker.
        if (entry.is_link) continue;
        if (entry.is_folder) {
            --budget;
            deep_scan_for_profiles(found, folder / entry.name, depth + 1, budget);
        } else if (entry.name == "History") {
            add_chromium_profile(found, browser_label_from_path(folder).value_or("Browser"),
                                 folder);
        } else if (entry.name == "places.sqlite") {
            add_firefox_profile(found, browser_label_from_path(folder).value_or("Firefox"), folder);
        }
    }
}

}  // namespace corvane
