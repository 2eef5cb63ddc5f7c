#include "main/tables/table_view.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

#include "main/tables/headers.h"
#include "main/tables/table_layout.h"
#include "theme/item_rects.h"

namespace corvane {
namespace {

TableDrawStats g_stats;

ImGuiTableColumnFlags column_flags(const ColumnWidth& w) {
    switch (w.kind) {
        case WidthKind::Exact:
            return ImGuiTableColumnFlags_WidthFixed | ImGuiTableColumnFlags_NoResize;
        case WidthKind::AtLeast:
            return ImGuiTableColumnFlags_WidthFixed;
        case WidthKind::Remainder:
            break;
    }
    return ImGuiTableColumnFlags_WidthStretch;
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
    // after the table, by the viewer's own rule.
    const ImGuiTableFlags flags =
        ImGuiTableFlags_RowBg | ImGuiTableFlags_Resizable | ImGuiTableFlags_ScrollY;
    if (!ImGui::BeginTable(id, static_cast<int>(columns.size()), flags, ImVec2(0, height)))
        return false;
    for (const ColumnHead& c : columns) {
        // The label is only the column's name in the table's settings: the
        // header row draws its own labels.
        const std::string name(c.label);
        ImGui::TableSetupColumn(name.c_str(), column_flags(c.width), c.width.width);
    }
    ImGuiTable* table = ImGui::GetCurrentTable();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const WidthFix fix = enforce_min_width(columns[i].width, table->Columns[i].WidthRequest);
        if (fix.needed) ImGui::TableSetColumnWidth(static_cast<int>(i), fix.width);
    }
    ImGui::TableSetupScrollFreeze(0, 1);

    ImGui::TableNextRow(ImGuiTableRowFlags_Headers, HEADER_HEIGHT);
    // ImGui fills a header row with its header colour; this one stays bare.
    ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0, ImGui::GetColorU32(ImGuiCol_TableRowBg));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        begin_cell(i);
        header_cell(p, columns[i], shown, clicked);
        note_cell(id, "header", i);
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
