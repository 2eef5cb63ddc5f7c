// What the Extensions table is made of (see history.h for the shape). The
// id is exported before the name, so it rides in the CSV with NAME; the
// last column has no sort.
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

struct ExtensionsArtifact
    : ArtifactLists<ExtensionRow, &ViewerApp::extensions, &ViewerApp::filtered_extensions> {
    using Row = ExtensionRow;
    static constexpr Tab TAB = Tab::Extensions;
    // Where a profile's rows of this table arrive (records.h).
    static constexpr auto ARRIVING = &ProfileArtifacts::extensions;
    static constexpr ArtifactTab TEXTS{"EXTENSIONS",
                                       icons::GEAR,
                                       "Installed extensions, versions, and enabled state.",
                                       "tab_extensions",
                                       "side_extensions",
                                       "extensions_table",
                                       "extensions",
                                       "No extensions loaded yet.",
                                       "corvane-browser-extensions.csv"};

    // The version is not searched. An extension without an install time
    // passes only "All time".
    static std::array<std::string_view, 5> searched_fields(const Row& r) {
        return {r.name, r.id, r.description, r.profile, r.browser};
    }
    static const std::optional<UtcDateTime>& time_field(const Row& r) { return r.installed; }

    // The column a fresh window sorts by, in its first-click direction.
    static constexpr std::uint8_t INITIAL_SORT = 3;

    // --- Columns, left to right: header, width rule, sort value, first
    // click, cell, CSV fields. ---
    // clang-format off
    static constexpr std::array<ArtifactColumn<Row>, 7> COLUMNS{{
        {"INSTALLED", exact_width(160), by_time<&Row::installed>, DOWN, installed_cell, {csv_time<&Row::installed>("installed")}},
        browser_column<Row>(),
        profile_column<Row>(),
        {"NAME", initial_width(220, 120), by_folded<&Row::name>, UP, extension_name_cell, {csv_text<&Row::id>("id"), csv_text<&Row::name>("name")}},
        {"VERSION", exact_width(80), by_exact<&Row::version>, UP, version_cell, {csv_text<&Row::version>("version")}},
        {"ENABLED", exact_width(70), by_flag<&Row::enabled>, UP, enabled_cell, {csv_flag<&Row::enabled>("enabled")}},
        {"DESCRIPTION / ID", remainder_width(), {}, UP, description_id_cell, {csv_text<&Row::description>("description")}},
    }};
    // clang-format on
    // --- end of columns ---
};

}  // namespace corvane
