/*
 * Draws single-line labels as hand-built ImGui items using the internal API. row_label reduces the
 * text to one line, measures it in the chosen font and centres it in the current table row. It
 * then registers the text as an item, senses hover or clicks, draws it cut with an ellipsis at the
 * right edge, and adds a tooltip when hovered. draw_cell feeds a CellContent through row_label and
 * opens the text of link cells on a click.
 */
#include "main/tables/cells.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "platform/url_opener.h"
#include "theme/color.h"
#include "theme/fonts.h"
#include "theme/widget_parts.h"

namespace corvane {
namespace {

// Opens no tooltip when there is nothing to add. A cut label shows the whole original text, all
// its lines, before the cell's own hover text.
void show_tooltip(bool cut, std::string_view whole, std::string_view hover_text) {
    if (!cut && hover_text.empty()) return;
    ImGui::BeginTooltip();
    if (cut) hover_text_lines(whole);
    if (!hover_text.empty()) hover_text_lines(hover_text);
    ImGui::EndTooltip();
}

}  // namespace

LabelResult row_label(std::string_view text, FontFamily family, float size, Color32 color,
                      bool senses_clicks, std::string_view hover_text, float width) {
    LabelResult result;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // A skipping window draws and lays out nothing and returns all flags false.
    if (window->SkipItems) return result;

    OneLine line = one_line(text);
    // A line cut at a line break gets "…" even when it fits, and the mark is included in the
    // measured width.
    if (line.cut) line.text += "\u2026";
    ImFont* f = font(family, size);
    ImGui::PushFont(f);
    const char* b = line.text.c_str();
    const char* e = b + line.text.size();
    const ImVec2 text_size = ImGui::CalcTextSize(b, e);

    // Centre on the row the table is laying out; the row is taller than the
    // text, so the cell never grows.
    float top = window->DC.CursorPos.y;
    float row_height = text_size.y;
    // In a table, the label centres on the row's full height; outside a table, the row is as tall
    // as the text, so the label stays at the cursor.
    if (const ImGuiTable* table = ImGui::GetCurrentTable()) {
        top = table->RowPosY1;
        row_height = table->RowPosY2 - table->RowPosY1;
    }
    const float x = window->DC.CursorPos.x;
    // The room ends `width` points to the right, or at the region's remaining width when `width`
    // is negative; it is never less than 0. For example, x 100 and width 50 give a right edge of
    // 150.
    const float right = x + std::max(0.f, width >= 0 ? width : ImGui::GetContentRegionAvail().x);
    // For example, a 22-point row with 14-point text puts the label 4 points below the row's top.
    const float y = top + std::max(0.f, (row_height - text_size.y) * 0.5f);
    window->DC.CursorPos.y = y;
    // The item rect stops at `right`, so the hover area never extends past the room.
    const ImRect bb(ImVec2(x, y), ImVec2(std::min(x + text_size.x, right), y + text_size.y));
    const ImGuiID id = window->GetID("label");
    ImGui::ItemSize(bb.GetSize());
    // A clipped item is not drawn; the pushed font must still be popped before returning.
    if (!ImGui::ItemAdd(bb, id)) {
        ImGui::PopFont();
        return result;
    }
    // Cut by a line break, or wider than the room.
    result.cut = line.cut || x + text_size.x > right;
    if (senses_clicks) {
        bool held = false;
        // ButtonBehavior gives both the hover state and the primary click; `held` is not used.
        result.clicked = ImGui::ButtonBehavior(bb, id, &result.hovered, &held);
    } else {
        result.hovered = ImGui::ItemHoverable(bb, id);
    }
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec4(color));
    ImGui::RenderTextEllipsis(window->DrawList, bb.Min, ImVec2(right, bb.Max.y), right, right, b, e,
                              &text_size);
    ImGui::PopStyleColor();
    ImGui::PopFont();
    // Passes the original text, not the shortened line, so the tooltip shows everything.
    if (result.hovered) show_tooltip(result.cut, text, hover_text);
    return result;
}

void draw_cell(const CellContent& cell) {
    // Any sense other than None makes the label sense clicks.
    const LabelResult r = row_label(cell.text, cell.family, cell.size, cell.color,
                                    cell.sense != CellSense::None, cell.hover_text);
    // The opener's result is not shown: the cell learns nothing of it.
    if (r.clicked && cell.sense == CellSense::OpenLink) (void)open_url(cell.text);
}

}  // namespace corvane
