// What the Bookmarks table is made of (see history.h for the shape).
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

struct BookmarksArtifact
    : ArtifactLists<BookmarkRow, &ViewerApp::bookmarks, &ViewerApp::filtered_bookmarks> {
    using Row = BookmarkRow;
    static constexpr Tab TAB = Tab::Bookmarks;
    // Where a profile's rows of this table arrive (records.h).
    static constexpr auto ARRIVING = &ProfileArtifacts::bookmarks;
    static constexpr ArtifactTab TEXTS{"BOOKMARKS",
                                       icons::FOLDER,
                                       "Saved bookmarks with their folder paths.",
                                       "tab_bookmarks",
                                       "side_bookmarks",
                                       "bookmarks_table",
                                       "bookmarks",
                                       "No bookmarks loaded yet.",
                                       "corvane-browser-bookmarks.csv"};

    static std::array<std::string_view, 5> searched_fields(const Row& r) {
        return {r.url, r.name, r.folder, r.profile, r.browser};
    }
    static const std::optional<UtcDateTime>& time_field(const Row& r) { return r.added; }

    // The column a fresh window sorts by, in its first-click direction.
    static constexpr std::uint8_t INITIAL_SORT = 0;

    // --- Columns, left to right: header, width rule, sort value, first
    // click, cell, CSV fields. ---
    // clang-format off
    static constexpr std::array<ArtifactColumn<Row>, 6> COLUMNS{{
        {"ADDED", exact_width(160), by_time_or_last<&Row::added>, DOWN, added_cell, {csv_time<&Row::added>("added")}},
        browser_column<Row>(),
        profile_column<Row>(),
        {"FOLDER", initial_width(220, 120), by_folded<&Row::folder>, UP, folder_cell, {csv_text<&Row::folder>("folder")}},
        {"NAME", initial_width(220, 120), by_folded<&Row::name>, UP, bookmark_name_cell, {csv_text<&Row::name>("name")}},
        {"URL", remainder_width(), by_folded<&Row::url>, UP, url_cell<Row>, {csv_text<&Row::url>("url")}},
    }};
    // clang-format on
    // --- end of columns ---
};

}  // namespace corvane
