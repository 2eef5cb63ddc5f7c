// What the Downloads table is made of (see history.h for the shape). The
// target path and the MIME type are exported but have no column: they ride
// in the CSV with FILENAME and STATE.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "main/model/artifact_lists.h"
#include "main/model/table_column.h"
#include "main/model/viewer_app.h"
#include "theme/icons.h"

namespace corvane {

struct DownloadsArtifact
    : ArtifactLists<DownloadRow, &ViewerApp::downloads, &ViewerApp::filtered_downloads> {
    using Row = DownloadRow;
    static constexpr Tab TAB = Tab::Downloads;
    // Where a profile's rows of this table arrive (records.h).
    static constexpr auto ARRIVING = &ProfileArtifacts::downloads;
    static constexpr ArtifactTab TEXTS{"DOWNLOADS",
                                       icons::EXPORT,
                                       "Downloaded files, source URLs, sizes, and state.",
                                       "tab_downloads",
                                       "side_downloads",
                                       "downloads_table",
                                       "downloads",
                                       "No downloads loaded yet.",
                                       "corvane-browser-downloads.csv"};

    // The state and the MIME type are not searched.
    static std::array<std::string_view, 5> searched_fields(const Row& r) {
        return {r.url, r.filename, r.target_path, r.profile, r.browser};
    }
    static const UtcDateTime& time_field(const Row& r) { return r.start; }

    // The column a fresh window sorts by, in its first-click direction.
    static constexpr std::uint8_t INITIAL_SORT = 0;

    // --- Columns, left to right: header, width rule, sort value, first
    // click, cell, CSV fields. ---
    // clang-format off
    static constexpr std::array<ArtifactColumn<Row>, 7> COLUMNS{{
        {"STARTED", exact_width(160), by_time<&Row::start>, DOWN, started_cell, {csv_time<&Row::start>("start")}},
        browser_column<Row>(),
        profile_column<Row>(),
        {"FILENAME", initial_width(220, 120), by_folded<&Row::filename>, UP, filename_cell, {csv_text<&Row::filename>("filename"), csv_text<&Row::target_path>("target_path")}},
        {"FROM URL", remainder_width(), by_folded<&Row::url>, UP, url_cell<Row>, {csv_text<&Row::url>("url")}},
        {"SIZE", exact_width(80), by_number<&Row::bytes>, DOWN, size_cell, {csv_number<&Row::bytes>("bytes")}},
        {"STATE", exact_width(100), by_exact<&Row::state>, UP, state_cell, {csv_text<&Row::state>("state"), csv_text<&Row::mime>("mime")}},
    }};
    // clang-format on
    // --- end of columns ---
};

}  // namespace corvane
