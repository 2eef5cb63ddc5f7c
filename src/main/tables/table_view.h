// The one shape of the four table views, over an artifact's description
// (see main/model/history.h): its COLUMNS (header, width and cell of each),
// its rows through its filtered index list.
//
// One drawing: copy the tab's SortState and empty the clicked-key slot;
// lay out the columns; draw the header row (frozen: it does not scroll);
// draw only the body rows in view, each reached through the index list;
// end the table; then return the header clicked, which the frame applies
// to the selected tab's SortState and re-sorts, so the new order and arrow
// show from the next frame.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "main/model/table_column.h"
#include "main/model/viewer_app.h"
#include "main/tables/cell_content.h"
#include "main/tables/cells.h"
#include "main/tables/headers.h"
#include "theme/palette.h"

namespace corvane {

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
bool begin_table(const char* id, std::span<const ColumnHead> columns, std::size_t rows,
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

// The header row's view of `Artifact`'s columns, with their sort keys.
template <class Artifact>
std::array<ColumnHead, Artifact::COLUMNS.size()> column_heads() {
    std::array<ColumnHead, Artifact::COLUMNS.size()> out;
    for (std::size_t c = 0; c < out.size(); ++c) {
        const auto& column = Artifact::COLUMNS[c];
        out[c] = {column.label, column.width, std::nullopt};
        if (column.sortable())
            out[c].sort_key = SortKey{Artifact::TAB, static_cast<std::uint8_t>(c)};
    }
    return out;
}

// Draws `Artifact`'s table and returns the header clicked, if any; the
// frame applies it after everything is drawn.
template <class Artifact>
std::optional<SortKey> draw_table_view(const ViewerApp& app, const Palette& p) {
    const SortState shown = sort_state(app, Artifact::TAB);
    std::optional<SortKey> clicked;
    const auto& rows = Artifact::rows(app);
    const auto& order = Artifact::filtered(app);

    struct Rows final : table_frame::RowVisitor {
        const decltype(rows)& list;
        const decltype(order)& index;
        const Palette& pal;
        const DisplayZone& zone;
        const char* id;
        Rows(const decltype(rows)& l, const decltype(order)& i, const Palette& pp,
             const DisplayZone& z, const char* table_id)
            : list(l), index(i), pal(pp), zone(z), id(table_id) {}
        void draw_row(std::size_t position) override {
            const auto& row = list[index[position]];
            for (std::size_t c = 0; c < Artifact::COLUMNS.size(); ++c) {
                table_frame::begin_cell(c);
                const CellContent content = cell_content(pal, Artifact::COLUMNS[c].cell(row, zone));
                draw_cell(content);
                if (content.sense == CellSense::OpenLink)
                    table_frame::note_cell(id, "link", position);
                table_frame::end_cell();
            }
        }
    };

    // The ids are literals in the descriptions, so they end in a NUL.
    const char* id = Artifact::TEXTS.table_id.data();
    Rows visitor(rows, order, p, app.display_zone, id);
    const auto heads = column_heads<Artifact>();
    if (table_frame::begin_table(id, heads, order.size(), p, shown, clicked)) {
        table_frame::draw_body(order.size(), visitor);
        table_frame::end_table();
    }
    return clicked;
}

}  // namespace corvane
