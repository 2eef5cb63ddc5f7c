// The main window's state and its small enumerations. Touched only on the
// GUI thread; the scan thread reaches it only through `scan_rx`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "about/about_state.h"
#include "discovery/scan_message.h"
#include "extract/records.h"
#include "main/model/display_order.h"
#include "main/model/display_zone.h"
#include "main/text/code_points.h"
#include "platform/worker.h"

namespace corvane {

enum class Tab : std::uint8_t { History = 0, Bookmarks = 1, Downloads = 2, Extensions = 3 };

enum class TimeFilter : std::uint8_t {
    AllTime = 0,
    Today = 1,
    Last7Days = 2,
    Last30Days = 3,
    Last90Days = 4,
    LastYear = 5,
};

// The label shown for a time range, in the closed combo box and as its option.
const char* time_filter_label(TimeFilter filter);

// A sortable column: the table it belongs to and its place in that
// artifact's COLUMNS (history.h and its kin), counted from 0.
struct SortKey {
    Tab table = Tab::History;
    std::uint8_t column = 0;
    friend auto operator<=>(const SortKey&, const SortKey&) = default;
};

struct SortState {
    SortKey key;
    bool descending = false;
    friend bool operator==(const SortState&, const SortState&) = default;
};

// The sort of each table in a fresh window, in Tab order: the artifact's
// INITIAL_SORT column in its first-click direction.
std::array<SortState, 4> initial_sort_states();

inline constexpr const char* INTRO_STATUS =
    "SCAN COMPUTER reads this machine. SCAN A DRIVE / FOLDER reads a mounted or imaged drive. "
    "Both pull history, bookmarks, downloads, and extensions from every browser found.";

struct ViewerApp {
    std::vector<HistoryRow> history;
    std::vector<BookmarkRow> bookmarks;
    std::vector<DownloadRow> downloads;
    std::vector<ExtensionRow> extensions;
    std::vector<ProfileInfo> profiles;

    // Indices into the row list of the same table, in display order.
    std::vector<std::size_t> filtered_history;
    std::vector<std::size_t> filtered_bookmarks;
    std::vector<std::size_t> filtered_downloads;
    std::vector<std::size_t> filtered_extensions;
    // Per table, in Tab order: the ranks and display order the sort keeps
    // (display_order.h); only sort.cpp reads or writes them.
    std::array<TableOrder, 4> orders;

    std::string search;  // exactly as typed
    TimeFilter time_filter = TimeFilter::AllTime;
    std::set<std::string> selected_browsers;  // empty means every browser
    std::set<std::string> known_browsers;

    std::array<SortState, 4> sort = initial_sort_states();
    Tab tab = Tab::History;
    bool dirty = false;

    bool scanning = false;
    std::size_t progress_done = 0;
    std::size_t progress_total = 0;
    std::string progress_text;
    std::string scan_source;
    std::vector<std::string> warnings;
    std::optional<ScanReceiver> scan_rx;
    // The thread of the latest scan, kept so that closing the window or
    // starting the next scan can stop it and wait for it (scan_session.h).
    Worker scan_thread;
    std::string status = INTRO_STATUS;
    // The zone every cell, CSV line and time range reads times in; the
    // About window's pick, applied by the frame.
    DisplayZone display_zone;

    // The characters of the rows, search and status texts, for the atlas.
    CodePointSet code_points;

    bool light_theme = false;
    bool sidebar_pinned = false;
    bool sidebar_hovered = false;
    AboutState about;
};

inline SortState& sort_state(ViewerApp& app, Tab tab) {
    return app.sort[static_cast<std::size_t>(tab)];
}
inline const SortState& sort_state(const ViewerApp& app, Tab tab) {
    return app.sort[static_cast<std::size_t>(tab)];
}

}  // namespace corvane
