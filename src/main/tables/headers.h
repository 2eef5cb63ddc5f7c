// The column headers of the artifact tables. A sortable header names its
// column, marks the sorted column with an arrow and the accent colour, and
// reports a primary click into the view's clicked-key slot; the view applies
// it after the table (table_view.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "main/model/table_column.h"
#include "main/model/viewer_app.h"
#include "theme/palette.h"

namespace corvane {

// What a header shows.
struct HeaderLabel {
    std::string text;  // the label, then " ▲" or " ▼" on the sorted column
    Color32 color;     // accent on the sorted column, else text_muted
};

// The text and colour of a sortable header: `sorted` when the table is
// sorted by this column, in the direction `descending`.
HeaderLabel header_label(const Palette& p, std::string_view label, bool sorted, bool descending);

// Draws the header label (size 11) in the current cell and returns true
// when it was clicked with the primary button this frame.
bool sortable_header(const Palette& p, std::string_view label, bool sorted, bool descending);

// The header of a sortable column: writes `key` into `clicked` on a click.
void sortable_header_cell(const Palette& p, std::string_view label, SortKey key,
                          const SortState& shown, std::optional<SortKey>& clicked);

// The plain header of a column without a sort (the Extensions table's
// last): never clickable.
void plain_header(const Palette& p, std::string_view label);

// What the header row needs of one column.
struct ColumnHead {
    std::string_view label;
    ColumnWidth width;
    std::optional<SortKey> sort_key;  // none: the header cannot be clicked
};

// The header cell of `column`: sortable when it has a sort key, else plain.
void header_cell(const Palette& p, const ColumnHead& column, const SortState& shown,
                 std::optional<SortKey>& clicked);

}  // namespace corvane
