// What the History table is made of: the row list it shows, the fields the
// search looks in, the time the time range tests and what each sort key
// reads. Filtering, sorting, the table view and the export all read these,
// so a column is described here once.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "main/model/column_values.h"
#include "main/model/csv_text.h"
#include "main/model/viewer_app.h"

namespace corvane {

struct HistoryArtifact {
    using Row = HistoryRow;
    static constexpr Tab TAB = Tab::History;

    static std::vector<Row>& rows(ViewerApp& app) { return app.history; }
    static const std::vector<Row>& rows(const ViewerApp& app) { return app.history; }
    static std::vector<std::size_t>& filtered(ViewerApp& app) { return app.filtered_history; }
    static const std::vector<std::size_t>& filtered(const ViewerApp& app) {
        return app.filtered_history;
    }

    // The searched fields, in the order they are tried.
    static std::array<std::string_view, 4> searched_fields(const Row& r) {
        return {r.url, r.title, r.profile, r.browser};
    }
    static const UtcDateTime& time_field(const Row& r) { return r.when; }

    // Calls `use` with a function from a row to the value of `key`'s column
    // and returns true, or returns false without calling it when `key`
    // belongs to another table.
    template <class Use>
    static bool with_sort_key(SortKey key, Use&& use) {
        switch (key) {
            case SortKey::HistoryWhen:
                use([](const Row& r) { return r.when; });
                return true;
            case SortKey::HistoryBrowser:
                use([](const Row& r) { return ExactText{r.browser}; });
                return true;
            case SortKey::HistoryProfile:
                use([](const Row& r) { return ExactText{r.profile}; });
                return true;
            case SortKey::HistoryTitle:
                use([](const Row& r) { return FoldedText{r.title}; });
                return true;
            case SortKey::HistoryUrl:
                use([](const Row& r) { return FoldedText{r.url}; });
                return true;
            case SortKey::HistoryVisits:
                use([](const Row& r) { return std::uint64_t{r.visits}; });
                return true;
            default:
                return false;
        }
    }

    // CSV export: the file in the Documents folder, its header line, the
    // word the status text counts the rows in, and the data line's columns
    // in header order.
    static constexpr std::string_view CSV_FILE_NAME = "corvane-browser-history.csv";
    static constexpr std::string_view CSV_HEADER =
        "when_utc,when_local,browser,profile,title,url,visits";
    static constexpr std::string_view CSV_KIND = "URLs";
    static std::array<CsvValue, 7> csv_values(const Row& r) {
        return {CsvUtcTime{r.when}, CsvLocalTime{r.when}, CsvText{r.browser}, CsvText{r.profile},
                CsvText{r.title},   CsvText{r.url},       CsvNumber{r.visits}};
    }
};

}  // namespace corvane
