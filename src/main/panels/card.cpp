#include "main/panels/card.h"

#include <imgui_internal.h>

#include "theme/color.h"

namespace corvane {

void begin_card(CardScope& card) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    card.min = ImGui::GetCursorScreenPos();
    card.width = ImGui::GetContentRegionAvail().x;
    // The frame is painted once its height is known, so it goes to a channel
    // below the contents.
    card.splitter.Split(window->DrawList, 2);
    card.splitter.SetCurrentChannel(window->DrawList, 1);
    // The inner region ends at the right margin: widgets that fill the width
    // (text boxes, tables, wrapped text) stop there.
    card.saved_work_max_x = window->WorkRect.Max.x;
    card.saved_content_max_x = window->ContentRegionRect.Max.x;
    const float inner_max_x = card.min.x + card.width - CARD_MARGIN_X;
    window->WorkRect.Max.x = inner_max_x;
    window->ContentRegionRect.Max.x = inner_max_x;
    ImGui::SetCursorScreenPos(ImVec2(card.min.x + CARD_MARGIN_X, card.min.y + CARD_MARGIN_Y));
    ImGui::BeginGroup();
}

void end_card(CardScope& card, const Palette& p) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImGui::EndGroup();
    const float inner_bottom = ImGui::GetItemRectMax().y;
    window->WorkRect.Max.x = card.saved_work_max_x;
    window->ContentRegionRect.Max.x = card.saved_content_max_x;

    const ImVec2 max(card.min.x + card.width, inner_bottom + CARD_MARGIN_Y);
    card.splitter.SetCurrentChannel(window->DrawList, 0);
    window->DrawList->AddRectFilled(card.min, max, draw_color(p.surface), CARD_RADIUS);
    window->DrawList->AddRect(card.min, max, draw_color(p.border), CARD_RADIUS, 0, 1.f);
    card.splitter.Merge(window->DrawList);

    ImGui::SetCursorScreenPos(card.min);
    const ImRect bb(card.min, max);
    ImGui::ItemSize(bb.GetSize());
    ImGui::ItemAdd(bb, 0);
}

}  // namespace corvane
