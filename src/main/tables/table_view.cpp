#include "main/tables/table_view.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstring>

#include "main/tables/headers.h"
#include "main/tables/table_layout.h"
#include "theme/item_rects.h"

namespace corvane {
namespace {

TableDrawStats g_stats;

// Every column is of fixed width to ImGui: the widths are fitted here
// (fit_columns) and handed over each frame, so ImGui neither squeezes a
// column nor stretches one. Those a drag may not change have no handle.
ImGuiTableColumnFlags column_flags(bool resizable) {
    return ImGuiTableColumnFlags_WidthFixed | (resizable ? 0 : ImGuiTableColumnFlags_NoResize);
}

// Two numbers per column kept between frames in the table's window: the
// column's kept width, and the width it was drawn at (a different width
// there at the next frame means a drag or a double click changed it).
ImGuiID kept_key(const ImGuiTable* t, std::size_t column) {
    return ImHashData(&column, sizeof column, t->ID);
}
ImGuiID shown_key(const ImGuiTable* t, std::size_t column) { return kept_key(t, column) + 1; }

// The width the columns share: the table's width less the spacing between
// and around them.
float column_room(const ImGuiTable* t, std::size_t n) {
    const auto count = static_cast<float>(n);
    return t->WorkRect.GetWidth() - 2 * t->OuterPaddingX -
           (t->CellSpacingX1 + t->CellSpacingX2) * (count - 1) - 2 * t->CellPaddingX * count;
}

// Declares the columns at their fitted widths for this frame.
void setup_columns(std::span<const ColumnHead> columns) {
    ImGuiTable* table = ImGui::GetCurrentTable();
    ImGuiStorage& storage = table->OuterWindow->StateStorage;
    const std::size_t n = columns.size();
    std::array<ColumnWidth, IMGUI_TABLE_MAX_COLUMNS> rules{};
    std::array<float, IMGUI_TABLE_MAX_COLUMNS> kept{};
    std::array<ColumnFit, IMGUI_TABLE_MAX_COLUMNS> fit{};
    std::array<bool, IMGUI_TABLE_MAX_COLUMNS> resizable{};
    for (std::size_t i = 0; i < n; ++i) rules[i] = columns[i].width;
    for (std::size_t i = 0; i < n; ++i) {
        resizable[i] = column_resizable(std::span(rules).first(n), i);
        kept[i] = storage.GetFloat(kept_key(table, i), 0.f);
        const float now = table->Columns[i].WidthRequest;
        if (resizable[i] && now > 0 && now != storage.GetFloat(shown_key(table, i), -1.f))
            kept[i] = now;
    }
    // Less the 1 point that ImGui gives a remainder column fitted to nothing.
    fit_columns(std::span(rules).first(n), std::span(kept).first(n), column_room(table, n) - 1,
                std::span(fit).first(n));
    for (std::size_t i = 0; i < n; ++i) {
        // The label is only the column's name in the table's settings: the
        // header row draws its own labels.
        const std::string name(columns[i].label);
        // ImGui takes a width of 0 as "fit the contents"; it draws no column
        // narrower than its minimum (1 point here) anyway.
        const float width = std::max(fit[i].shown, 1.f);
        ImGui::TableSetupColumn(name.c_str(), column_flags(resizable[i]), width);
        table->Columns[i].WidthRequest = width;
        storage.SetFloat(kept_key(table, i), fit[i].kept);
        storage.SetFloat(shown_key(table, i), width);
    }
}

// A left-button drag that begins in the body scrolls it, as on a touch
// list. Once the pointer has moved past ImGui's drag threshold the drag
// takes the active item from the label it began on, so letting go clicks
// nothing and no label shows its hover state meanwhile. A press on the
// scroll bar or on a column's resize handle keeps its own meaning.
void drag_scroll_body() {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiTable* table = ImGui::GetCurrentTable();
    ImGuiWindow* body = table->InnerWindow;
    const ImGuiID id = body->GetID("##drag_scroll");
    const ImGuiID armed = id + 1, grab_y = id + 2, grab_scroll = id + 3;
    ImGuiStorage& storage = body->StateStorage;
    if (g.ActiveId == id) {
        if (!g.IO.MouseDown[0]) {
            ImGui::ClearActiveID();
            return;
        }
        ImGui::KeepAliveID(id);
        ImGui::SetScrollY(
            body, storage.GetFloat(grab_scroll) + storage.GetFloat(grab_y) - g.IO.MousePos.y);
        return;
    }
    // The rows' part of the body: below the header, left of the scroll bar.
    const ImRect rows(body->InnerRect.Min.x, table->BgClipRect.Min.y, body->InnerRect.Max.x,
                      body->InnerRect.Max.y);
    if (ImGui::IsMouseClicked(0))
        storage.SetBool(armed,
                        ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
                            rows.Contains(g.IO.MousePos));
    if (!g.IO.MouseDown[0]) storage.SetBool(armed, false);
    if (!storage.GetBool(armed) || !ImGui::IsMouseDragging(0)) return;
    storage.SetBool(armed, false);
    const bool on_label = g.ActiveId == 0 || g.ActiveIdWindow == body;
    if (!on_label || table->ResizedColumn != -1) return;
    // A press on a row's blank part may have started moving a movable
    // window; the drag is the list's now.
    g.MovingWindow = nullptr;
    ImGui::SetActiveID(id, body);
    storage.SetFloat(grab_y, g.IO.MousePos.y);
    storage.SetFloat(grab_scroll, body->Scroll.y);
}

// Names the part of column `i` that is in view, its width and the header
// row's height, as "<table id>_column_<i>" (see note_cell): a column cut
// at the table's right edge shows narrower, one wholly cut is left out.
void note_column(const char* table_id, std::size_t i) {
    const ImGuiTable* table = ImGui::GetCurrentTable();
    const ImGuiTableColumn& c = table->Columns[static_cast<int>(i)];
    ImRect r(c.WorkMinX, table->RowPosY1, c.WorkMinX + c.WidthGiven,
             table->RowPosY1 + HEADER_HEIGHT);
    r.ClipWithFull(table->InnerClipRect);
    if (r.GetWidth() <= 0) return;
    // An item of no identity: it takes no space and senses nothing.
    ImGui::ItemAdd(r, 0);
    table_frame::note_cell(table_id, "column", i);
}

}  // namespace

const TableDrawStats& last_table_draw() { return g_stats; }

namespace table_frame {

bool begin_table(const char* id, std::span<const ColumnHead> columns, std::size_t rows,
                 const Palette& p, const SortState& shown, std::optional<SortKey>& clicked) {
    g_stats = {};
    const float pitch = row_pitch(ImGui::GetStyle().ItemSpacing.y);
    const float height = table_height(ImGui::GetContentRegionAvail().y, rows, pitch);
    // No ImGuiTableFlags_Sortable: a header click is applied by the view,
    // after the table, by the viewer's own rule. NoKeepColumnsVisible: what
    // does not fit is cut at the right edge, not squeezed (fit_columns has
    // already narrowed what may give way).
    const ImGuiTableFlags flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_Resizable |
                                  ImGuiTableFlags_ScrollY | ImGuiTableFlags_NoKeepColumnsVisible;
    if (!ImGui::BeginTable(id, static_cast<int>(columns.size()), flags, ImVec2(0, height)))
        return false;
    setup_columns(columns);
    ImGui::TableSetupScrollFreeze(0, 1);

    // The columns are laid out with this row. ImGui's narrowest column is
    // the frame padding wide; without it a column can be dragged to 1 point.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, ImGui::GetStyle().FramePadding.y));
    ImGui::TableNextRow(ImGuiTableRowFlags_Headers, HEADER_HEIGHT);
    ImGui::PopStyleVar();
    // ImGui fills a header row with its header colour; this one stays bare.
    ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0, ImGui::GetColorU32(ImGuiCol_TableRowBg));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        begin_cell(i);
        header_cell(p, columns[i], shown, clicked);
        note_cell(id, "header", i);
        note_column(id, i);
        end_cell();
    }
    return true;
}

void draw_body(std::size_t rows, RowVisitor& visitor) {
    const float pitch = row_pitch(ImGui::GetStyle().ItemSpacing.y);
    g_stats.pitch = pitch;
    const ImU32 shaded = ImGui::GetColorU32(ImGuiCol_TableRowBgAlt);
    const ImU32 plain = ImGui::GetColorU32(ImGuiCol_TableRowBg);
    ImGuiListClipper clipper;
    // The clipper's item height must be the real row pitch, or the rows it
    // skips would drift from the positions it draws.
    clipper.Begin(static_cast<int>(std::min<std::size_t>(rows, INT_MAX)), pitch);
    bool first = true;
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const auto position = static_cast<std::size_t>(i);
            ImGui::TableNextRow(ImGuiTableRowFlags_None, pitch);
            // Shading by list position, set on every row: ImGui's own
            // alternation would start with the second row.
            ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0,
                                   row_shaded(position) ? shaded : plain);
            if (first) {
                g_stats.first = position;
                g_stats.first_row_top = ImGui::GetCurrentTable()->RowPosY1;
                first = false;
            }
            g_stats.end = position + 1;
            ++g_stats.drawn;
            ImGui::PushID(i);
            visitor.draw_row(position);
            ImGui::PopID();
        }
    }
    drag_scroll_body();
}

void end_table() { ImGui::EndTable(); }

void note_cell(const char* table_id, const char* kind, std::size_t number) {
    char name[96];
    const std::size_t id_len = std::min<std::size_t>(std::strlen(table_id), 40);
    const std::size_t kind_len = std::min<std::size_t>(std::strlen(kind), 20);
    char* out = name;
    std::memcpy(out, table_id, id_len);
    out += id_len;
    *out++ = '_';
    std::memcpy(out, kind, kind_len);
    out += kind_len;
    *out++ = '_';
    out = std::to_chars(out, name + sizeof name, number).ptr;
    note_item_rect(std::string_view(name, static_cast<std::size_t>(out - name)));
}

void begin_cell(std::size_t column) {
    ImGui::TableSetColumnIndex(static_cast<int>(column));
    ImGui::PushID(static_cast<int>(column));
}

void end_cell() { ImGui::PopID(); }

}  // namespace table_frame
}  // namespace corvane
