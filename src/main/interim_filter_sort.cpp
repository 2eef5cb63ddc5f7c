// Interim bodies until the real filter and sort land: every row passes, in
// arrival order.
#include "filter.h"
#include "sort.h"

namespace corvane {
namespace {
template <class Rows>
void all_rows(const Rows& rows, std::vector<std::size_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) out.push_back(i);
}
}  // namespace

void refilter_rows(ViewerApp& app) {
    all_rows(app.history, app.filtered_history);
    all_rows(app.bookmarks, app.filtered_bookmarks);
    all_rows(app.downloads, app.filtered_downloads);
    all_rows(app.extensions, app.filtered_extensions);
}
void sort_all_tables(ViewerApp&) {}
void apply_header_click(SortState& state, SortKey key) {
    if (state.key == key) state.descending = !state.descending;
    else state = {key, false};
}

}  // namespace corvane
