/*
 * Draws the column headers as size-11 row_label labels. A sortable header gets an arrow and the
 * accent colour when it is the shown sort, and it writes its key into the caller's slot when
 * clicked. A plain header is drawn with click sensing off.
 */
#include "main/tables/headers.h"

#include <fmt/format.h>

#include "main/tables/cells.h"

namespace corvane {

HeaderLabel header_label(const Palette& p, std::string_view label, bool sorted, bool descending) {
    // For example, "Title" sorted ascending becomes "Title ▲" in accent, and unsorted it stays
    // "Title" in text_muted.
    const std::string_view arrow = !sorted ? "" : descending ? " \u25BC" : " \u25B2";
    return {fmt::format("{}{}", label, arrow), sorted ? p.accent : p.text_muted};
}

bool sortable_header(const Palette& p, std::string_view label, bool sorted, bool descending) {
    const HeaderLabel h = header_label(p, label, sorted, descending);
    // Click sensing is on, so the label's primary click becomes the return value.
    return row_label(h.text, FontFamily::Proportional, 11, h.color, true, {}).clicked;
}

void sortable_header_cell(const Palette& p, std::string_view label, SortKey key,
                          const SortState& shown, std::optional<SortKey>& clicked) {
    // The slot is written only on a click and is otherwise left as it was; if it were written
    // twice in one row, the later column would win.
    if (sortable_header(p, label, shown.key == key, shown.descending)) clicked = key;
}

void plain_header(const Palette& p, std::string_view label) {
    (void)row_label(label, FontFamily::Proportional, 11, p.text_muted, false, {});
}

void header_cell(const Palette& p, const ColumnHead& column, const SortState& shown,
                 std::optional<SortKey>& clicked) {
    // A column with a sort key is drawn sortable; one without is drawn plain and can never write
    // to `clicked`.
    if (column.sort_key)
        sortable_header_cell(p, column.label, *column.sort_key, shown, clicked);
    else
        plain_header(p, column.label);
}

}  // namespace corvane
