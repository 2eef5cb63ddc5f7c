// Sorting of the filtered index lists by each table's SortState. Sorting
// moves only the indices, never the rows, and is stable in both directions:
// entries that compare equal keep their previous relative order.
#pragma once

#include <cstddef>
#include <vector>

#include "main/model/table_column.h"
#include "main/model/viewer_app.h"

namespace corvane {

// Stable-sorts, in this order, filtered_history, filtered_bookmarks,
// filtered_downloads and filtered_extensions by their table's SortState. A
// list shorter than two, or sorted by a key of another table, is left as it
// is.
void sort_all_tables(ViewerApp& app);

// A click on the header of `key`: flips the direction when `key` is the
// sorted column, else sorts by `key` in its column's first-click direction
// (descending for the time, visit-count and size columns, ascending for the
// rest). The caller then calls sort_all_tables.
void apply_header_click(SortState& state, SortKey key);

// The first-click direction of `key`'s column; ascending for a column the
// table does not have.
FirstClick first_click(SortKey key);

// The is-less tests of the four tables: true when the row at position `a` of
// `rows` comes before the row at position `b` under `state`. A key of another
// table makes every pair equal (false).
bool compare_history_rows(const SortState& state, const std::vector<HistoryRow>& rows,
                          std::size_t a, std::size_t b);
bool compare_bookmark_rows(const SortState& state, const std::vector<BookmarkRow>& rows,
                           std::size_t a, std::size_t b);
bool compare_download_rows(const SortState& state, const std::vector<DownloadRow>& rows,
                           std::size_t a, std::size_t b);
bool compare_extension_rows(const SortState& state, const std::vector<ExtensionRow>& rows,
                            std::size_t a, std::size_t b);

}  // namespace corvane
