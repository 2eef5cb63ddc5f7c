// What the History table is made of, described once: its tab's texts, its
// row list, the fields the search looks in, the time the time range tests,
// and one entry per column. Filtering, sorting, the table view, the panels
// and the export all read it. A time field also fills the CSV file's UTC
// and local columns; a CSV field with no table column of its own rides with
// the column it belongs to.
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

struct HistoryArtifact
    : ArtifactLists<HistoryRow, &ViewerApp::history, &ViewerApp::filtered_history> {
    using Row = HistoryRow;
    static constexpr Tab TAB = Tab::History;
    // Where a profile's rows of this table arrive (records.h).
    static constexpr auto ARRIVING = &ProfileArtifacts::history;
    static constexpr ArtifactTab TEXTS{"HISTORY",
                                       icons::FILE_MAGNIFYING_GLASS,
                                       "Visited URLs across every browser profile.",
                                       "tab_history",
                                       "side_history",
                                       "history_table",
                                       "URLs",
                                       "No history loaded yet.",
                                       "corvane-browser-history.csv"};

    // The searched fields, in the order they are tried, and the time the
    // time range tests.
    static std::array<std::string_view, 4> searched_fields(const Row& r) {
        return {r.url, r.title, r.profile, r.browser};
    }
    static const UtcDateTime& time_field(const Row& r) { return r.when; }

    // The column a fresh window sorts by, in its first-click direction.
    static constexpr std::uint8_t INITIAL_SORT = 0;

    // --- Columns, left to right: header, width rule, sort value, first
    // click, cell, CSV fields. ---
    // clang-format off
    static constexpr std::array<ArtifactColumn<Row>, 6> COLUMNS{{
        {"WHEN", exact_width(160), by_time<&Row::when>, DOWN, when_cell, {csv_time<&Row::when>("when")}},
        browser_column<Row>(),
        profile_column<Row>(),
        {"TITLE", initial_width(280, 120), by_folded<&Row::title>, UP, title_cell, {csv_text<&Row::title>("title")}},
        {"URL", remainder_width(), by_folded<&Row::url>, UP, url_cell<Row>, {csv_text<&Row::url>("url")}},
        {"VISITS", exact_width(60), by_number<&Row::visits>, DOWN, visits_cell, {csv_number<&Row::visits>("visits")}},
    }};
    // clang-format on
    // --- end of columns ---
};

}  // namespace corvane
