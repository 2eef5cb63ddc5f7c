#include "main/tables/table_views.h"

#include "main/model/artifacts.h"
#include "main/tables/table_view.h"

// Each table's cells, in the order of its COLUMNS.
namespace corvane {

void history_table(ViewerApp& app, const Palette& pal) {
    static constexpr std::array<CellFn<HistoryRow>, 6> history_rows{
        when_cell,  browser_cell<HistoryRow>, profile_cell<HistoryRow>,
        title_cell, history_url_cell,         visits_cell,
    };
    draw_table_view<HistoryArtifact>(app, pal, history_rows);
}

void bookmarks_table(ViewerApp& app, const Palette& pal) {
    static constexpr std::array<CellFn<BookmarkRow>, 6> bookmarks_rows{
        added_cell,  browser_cell<BookmarkRow>, profile_cell<BookmarkRow>,
        folder_cell, bookmark_name_cell,        url_cell<BookmarkRow>,
    };
    draw_table_view<BookmarksArtifact>(app, pal, bookmarks_rows);
}

void downloads_table(ViewerApp& app, const Palette& pal) {
    static constexpr std::array<CellFn<DownloadRow>, 7> downloads_rows{
        started_cell,  browser_cell<DownloadRow>, profile_cell<DownloadRow>,
        filename_cell, url_cell<DownloadRow>,     size_cell,
        state_cell,
    };
    draw_table_view<DownloadsArtifact>(app, pal, downloads_rows);
}

void extensions_table(ViewerApp& app, const Palette& pal) {
    static constexpr std::array<CellFn<ExtensionRow>, 7> extensions_rows{
        installed_cell,
        browser_cell<ExtensionRow>,
        profile_cell<ExtensionRow>,
        extension_name_cell,
        version_cell,
        enabled_cell,
        description_id_cell,
    };
    draw_table_view<ExtensionsArtifact>(app, pal, extensions_rows);
}

}  // namespace corvane
