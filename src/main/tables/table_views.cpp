/*
 * Draws the current tab's table through the artifact type that with_artifact passes in, returning
 * any header clicked.
 */
#include "main/tables/table_views.h"

#include "main/model/artifacts.h"
#include "main/tables/table_view.h"

namespace corvane {

std::optional<SortKey> draw_current_table(const ViewerApp& app, const Palette& pal) {
    return with_artifact(
        app.tab, [&](auto artifact) { return draw_table_view<decltype(artifact)>(app, pal); });
}

}  // namespace corvane
