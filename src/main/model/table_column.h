// The parts an artifact's description is made of (see history.h): its tab's
// texts and one entry per column holding everything about that column (the
// header, the width rule, what the sort reads and which way a first click
// sorts, the cell, the CSV fields). Filtering, sorting, the table view, the
// panels and the export all read these, so a column is described once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "extract/datetime.h"
#include "main/model/cell_look.h"
#include "main/model/column_values.h"
#include "main/model/csv_text.h"

namespace corvane {

enum class WidthKind : std::uint8_t {
    Exact,      // always `width` points; cannot be resized
    AtLeast,    // starts at `width`, can be dragged to any width of at least `min_width`
    Remainder,  // takes what the other columns leave
};

struct ColumnWidth {
    WidthKind kind = WidthKind::Remainder;
    float width = 0;      // exact or initial width, in points
    float min_width = 0;  // narrowest width a drag may reach

    friend bool operator==(const ColumnWidth&, const ColumnWidth&) = default;
};

constexpr ColumnWidth exact_width(float w) { return {WidthKind::Exact, w, w}; }
constexpr ColumnWidth initial_width(float w, float at_least) {
    return {WidthKind::AtLeast, w, at_least};
}
constexpr ColumnWidth remainder_width() { return {WidthKind::Remainder, 0, 0}; }

// The direction a click on a column that is not the sorted one sorts in.
enum class FirstClick : std::uint8_t { Ascending, Descending };

// What a column's sort reads from a row, by the way its values compare
// (column_values.h); none when the header cannot be clicked.
template <class Row>
using SortValue =
    std::variant<std::monostate, ExactText (*)(const Row&), FoldedText (*)(const Row&),
                 UtcDateTime (*)(const Row&), std::optional<UtcDateTime> (*)(const Row&),
                 TimeOrLast (*)(const Row&), std::uint64_t (*)(const Row&), bool (*)(const Row&)>;

// One field group of the CSV line: `name` in the header and the value;
// a time (CsvTime) writes two fields, "{name}_utc" and "{name}_local".
template <class Row>
struct CsvField {
    std::string_view name;  // empty: no field
    CsvValue (*value)(const Row&) = nullptr;
    bool time = false;
};

template <class Row>
struct ArtifactColumn {
    std::string_view label;  // the header text, upper case
    ColumnWidth width;
    SortValue<Row> sort;
    FirstClick first_click = FirstClick::Ascending;
    CellLook (*cell)(const Row&, const DisplayZone&) = nullptr;
    // The column's CSV fields, in file order; a field the table does not
    // show rides with the column it belongs to (a file name's target path).
    std::array<CsvField<Row>, 2> csv{};

    constexpr bool sortable() const { return !std::holds_alternative<std::monostate>(sort); }
};

// The texts and names of one artifact's tab, side panel item and export.
struct ArtifactTab {
    std::string_view label;        // "HISTORY": the tab button and the side panel item
    const char* glyph;             // the side panel item's icon
    std::string_view hint;         // the side panel item's hover text
    std::string_view tab_item;     // the tab button's item name, "tab_history"
    std::string_view side_item;    // the side panel item's name, "side_history"
    std::string_view table_id;     // the table's id and item-name stem, "history_table"
    std::string_view kind_word;    // the counts row and the export status: "URLs"
    std::string_view empty_title;  // the empty state: "No history loaded yet."
    std::string_view csv_file;     // the export's file in Documents
};

// --- Building blocks for the column entries, over a pointer to a field ---

template <class>
struct MemberOf;
template <class R, class F>
struct MemberOf<F R::*> {
    using Row = R;
};
template <auto M>
using RowOf = typename MemberOf<decltype(M)>::Row;

// Sort values.
template <auto M>
inline constexpr SortValue<RowOf<M>> by_exact = +[](const RowOf<M>& r) { return ExactText{r.*M}; };
template <auto M>
inline constexpr SortValue<RowOf<M>> by_folded = +[](const RowOf<M>& r) {
    return FoldedText{r.*M};
};
template <auto M>
inline constexpr SortValue<RowOf<M>> by_time = +[](const RowOf<M>& r) { return r.*M; };
// An optional time whose absence sorts last both ways (see TimeOrLast).
template <auto M>
inline constexpr SortValue<RowOf<M>> by_time_or_last = +[](const RowOf<M>& r) {
    return TimeOrLast{r.*M};
};
template <auto M>
inline constexpr SortValue<RowOf<M>> by_number = +[](const RowOf<M>& r) {
    return std::uint64_t{r.*M};
};
template <auto M>
inline constexpr SortValue<RowOf<M>> by_flag = +[](const RowOf<M>& r) { return bool{r.*M}; };

// CSV fields.
template <auto M>
constexpr CsvField<RowOf<M>> csv_text(std::string_view name) {
    return {name, +[](const RowOf<M>& r) -> CsvValue { return CsvText{r.*M}; }};
}
template <auto M>
constexpr CsvField<RowOf<M>> csv_number(std::string_view name) {
    return {name, +[](const RowOf<M>& r) -> CsvValue { return CsvNumber{r.*M}; }};
}
template <auto M>
constexpr CsvField<RowOf<M>> csv_flag(std::string_view name) {
    return {name, +[](const RowOf<M>& r) -> CsvValue { return CsvFlag{r.*M}; }};
}
template <auto M>
constexpr CsvField<RowOf<M>> csv_time(std::string_view name) {
    return {name, +[](const RowOf<M>& r) -> CsvValue { return CsvTime{r.*M}; }, true};
}

// The browser and profile columns every table starts with.
inline constexpr FirstClick UP = FirstClick::Ascending;
inline constexpr FirstClick DOWN = FirstClick::Descending;
template <class Row>
constexpr ArtifactColumn<Row> browser_column() {
    return {"BROWSER", exact_width(80),   by_exact<&Row::browser>,
            UP,        browser_cell<Row>, {csv_text<&Row::browser>("browser")}};
}
template <class Row>
constexpr ArtifactColumn<Row> profile_column() {
    return {"PROFILE", exact_width(110),  by_exact<&Row::profile>,
            UP,        profile_cell<Row>, {csv_text<&Row::profile>("profile")}};
}

}  // namespace corvane
