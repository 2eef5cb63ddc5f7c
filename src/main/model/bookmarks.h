// What the Bookmarks table is made of (see history.h for the shape).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "main/model/column_values.h"
#include "main/model/csv_text.h"
#include "main/model/table_column.h"
#include "main/model/viewer_app.h"

namespace corvane {

struct BookmarksArtifact {
    using Row = BookmarkRow;
    static constexpr Tab TAB = Tab::Bookmarks;

    static std::vector<Row>& rows(ViewerApp& app) { return app.bookmarks; }
    static const std::vector<Row>& rows(const ViewerApp& app) { return app.bookmarks; }
    static std::vector<std::size_t>& filtered(ViewerApp& app) { return app.filtered_bookmarks; }
    static const std::vector<std::size_t>& filtered(const ViewerApp& app) {
        return app.filtered_bookmarks;
    }

    static std::array<std::string_view, 5> searched_fields(const Row& r) {
        return {r.url, r.name, r.folder, r.profile, r.browser};
    }
    static const std::optional<UtcDateTime>& time_field(const Row& r) { return r.added; }

    template <class Use>
    static bool with_sort_key(SortKey key, Use&& use) {
        switch (key) {
            case SortKey::BookmarkAdded:
                use([](const Row& r) { return TimeOrLast{r.added}; });
                return true;
            case SortKey::BookmarkBrowser:
                use([](const Row& r) { return ExactText{r.browser}; });
                return true;
            case SortKey::BookmarkProfile:
                use([](const Row& r) { return ExactText{r.profile}; });
                return true;
            case SortKey::BookmarkFolder:
                use([](const Row& r) { return FoldedText{r.folder}; });
                return true;
            case SortKey::BookmarkName:
                use([](const Row& r) { return FoldedText{r.name}; });
                return true;
            case SortKey::BookmarkUrl:
                use([](const Row& r) { return FoldedText{r.url}; });
                return true;
            default:
                return false;
        }
    }

    // CSV export (see history.h).
    static constexpr std::string_view CSV_FILE_NAME = "corvane-browser-bookmarks.csv";
    static constexpr std::string_view CSV_HEADER =
        "added_utc,added_local,browser,profile,folder,name,url";
    static constexpr std::string_view CSV_KIND = "bookmarks";
    static std::array<CsvValue, 7> csv_values(const Row& r) {
        return {CsvUtcTime{r.added}, CsvLocalTime{r.added}, CsvText{r.browser}, CsvText{r.profile},
                CsvText{r.folder},   CsvText{r.name},       CsvText{r.url}};
    }

    // --- Table columns: header, width rule and sort key, left to right. ---
    static constexpr std::array<TableColumn, 6> COLUMNS{{
        {"ADDED", exact_width(160), SortKey::BookmarkAdded},
        {"BROWSER", exact_width(80), SortKey::BookmarkBrowser},
        {"PROFILE", exact_width(110), SortKey::BookmarkProfile},
        {"FOLDER", initial_width(220, 120), SortKey::BookmarkFolder},
        {"NAME", initial_width(220, 120), SortKey::BookmarkName},
        {"URL", remainder_width(), SortKey::BookmarkUrl},
    }};
    // --- end of table columns ---
};

}  // namespace corvane
