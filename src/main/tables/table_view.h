// The one shape of the four table views, over an artifact type (see
// main/model/history.h): its COLUMNS, its rows through its filtered index
// list, and one cell per column.
//
// One drawing: copy the tab's SortState and empty the clicked-key slot;
// lay out the columns; draw the header row (frozen: it does not scroll);
// draw only the body rows in view, each reached through the index list;
// end the table; then, if a header was clicked, apply the click to the
// selected tab's SortState and re-sort, so the new order and arrow show
// from the next frame.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "main/model/sort.h"
#include "main/model/table_column.h"
#include "main/model/viewer_app.h"
#include "main/tables/cell_content.h"
#include "main/tables/cells.h"
#include "theme/palette.h"

namespace corvane {

template <class Row>
using CellFn = CellContent (*)(const Palette&, const Row&);

// What the last drawn table submitted, for tests and benchmarks: the body
// row positions drawn this frame, [first, end), and how many.
struct TableDrawStats {
    std::size_t first = 0;
    std::size_t end = 0;
    std::size_t drawn = 0;
    float first_row_top = 0;  // screen y of row `first`
    float pitch = 0;          // distance between two body rows
};
const TableDrawStats& last_table_draw();

namespace table_frame {

// Begins the table in the current region (filling its width and the height
// left, at least the minimum body), declares the columns, enforces the
// lower width bounds and draws the header row. False when nothing is to be
// drawn this frame (then no end_table).
bool begin_table(const char* id, std::span<const TableColumn> columns, std::size_t rows,
                 const Palette& p, const SortState& shown, std::optional<SortKey>& clicked);

// Calls `draw_row(position)` for each body row position in view, inside
// that row (shaded by its position, with its own ID scope).
class RowVisitor {
  public:
    virtual void draw_row(std::size_t position) = 0;

  protected:
    ~RowVisitor() = default;
};
void draw_body(std::size_t rows, RowVisitor& visitor);

void end_table();

// Names the item just drawn for window tests (theme/item_rects.h) as
// "<table id>_<kind>_<number>", e.g. "history_table_link_119". Costs no
// allocation; does nothing unless the rectangles are being recorded.
void note_cell(const char* table_id, const char* kind, std::size_t number);

// Enters column `column` of the current row (with its own ID scope).
void begin_cell(std::size_t column);
void end_cell();

}  // namespace table_frame

template <class Artifact>
void draw_table_view(
    ViewerApp& app, const Palette& p,
    const std::array<CellFn<typename Artifact::Row>, Artifact::COLUMNS.size()>& cells) {
    const SortState shown = sort_state(app, Artifact::TAB);
    std::optional<SortKey> clicked;
    const auto& rows = Artifact::rows(app);
    const auto& order = Artifact::filtered(app);

    struct Rows final : table_frame::RowVisitor {
        const decltype(rows)& list;
        const decltype(order)& index;
        const decltype(cells)& row_cells;
        const Palette& pal;
        const char* id;
        Rows(const decltype(rows)& l, const decltype(order)& i, const decltype(cells)& c,
             const Palette& pp, const char* table_id)
            : list(l), index(i), row_cells(c), pal(pp), id(table_id) {}
        void draw_row(std::size_t position) override {
            const auto& row = list[index[position]];
            for (std::size_t c = 0; c < row_cells.size(); ++c) {
                table_frame::begin_cell(c);
                const CellContent content = row_cells[c](pal, row);
                draw_cell(content);
                if (content.sense == CellSense::OpenLink)
                    table_frame::note_cell(id, "link", position);
                table_frame::end_cell();
            }
        }
    };

    const char* id = Artifact::TAB == Tab::History     ? "history_table"
                     : Artifact::TAB == Tab::Bookmarks ? "bookmarks_table"
                     : Artifact::TAB == Tab::Downloads ? "downloads_table"
                                                       : "extensions_table";
    Rows visitor(rows, order, cells, p, id);
    if (table_frame::begin_table(id, Artifact::COLUMNS, order.size(), p, shown, clicked)) {
        table_frame::draw_body(order.size(), visitor);
        table_frame::end_table();
    }
    if (clicked) {
        // The table on screen is always the selected tab's.
        apply_header_click(sort_state(app, app.tab), *clicked);
        sort_all_tables(app);
    }
}

}  // namespace corvane
