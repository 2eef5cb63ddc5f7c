#include "main/tables/table_views.h"

// Not drawn yet: the views come with their columns and cells.
namespace corvane {

void history_table(ViewerApp&, const Palette&) {}
void bookmarks_table(ViewerApp&, const Palette&) {}
void downloads_table(ViewerApp&, const Palette&) {}
void extensions_table(ViewerApp&, const Palette&) {}

}  // namespace corvane
