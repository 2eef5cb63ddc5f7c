/*
 * Draws the About window's timezone combo and its drop-down list by hand with ImGui draw lists.
 * timezone_combo keeps an open flag in ImGui's state storage under the combo's id and toggles it
 * on a click. While the list is open, timezone_popup paints the frame and shadow and then the rows
 * through timezone_list_popup. A clicked row, a mouse release outside both combo and list, or
 * Escape closes it. The picked id is returned for that frame only, and timezone_section copies it
 * into out.zone.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "about/about_actions.h"
#include "about/about_parts.h"
#include "about/about_window.h"
#include "about/timezone_choices.h"
#include "theme/color.h"
#include "theme/fonts.h"
#include "theme/item_rects.h"
#include "theme/widget_parts.h"

namespace corvane {

using namespace about_parts;

namespace {

const ImVec2 kComboSize(360, 28);
constexpr float kRowHeight = 22;
constexpr float kPopupMargin = 4;

// Set on each frame the list is open and never cleared, so after it closes
// last_timezone_popup_rect still gives the rectangle from the last open frame.
ImRect g_last_popup_rect;

void paint_label(ImDrawList* dl, ImVec2 left_middle, std::string_view text, Color32 color) {
    const TextPart part{text, FontFamily::Proportional, 12, color};
    const ImVec2 s = run_size({&part, 1});
    draw_run(dl, ImVec2(left_middle.x, left_middle.y - s.y * 0.5f), {&part, 1});
}

// A soft shadow under `rect`: offset (0, 4), blur 12, black at alpha 120,
// drawn as rings that fade towards the blur's outer edge.
void paint_shadow(ImDrawList* dl, const ImRect& rect, float radius) {
    constexpr float kBlur = 12, kAlpha = 120;
    constexpr int kSteps = 6;
    const ImVec2 offset(0, 4);
    // The outermost ring is drawn first and each smaller ring over it, so alpha builds up towards
    // the rectangle: i = 6 spreads 6 pixels at alpha 20 / 6, cut to 3, and i = 1 spreads 1 pixel
    // at alpha 20.
    for (int i = kSteps; i >= 1; --i) {
        const float spread = kBlur * 0.5f * float(i) / kSteps;
        const float alpha = kAlpha / kSteps * (1.f - float(i - 1) / kSteps);
        dl->AddRectFilled(ImVec2(rect.Min.x + offset.x - spread, rect.Min.y + offset.y - spread),
                          ImVec2(rect.Max.x + offset.x + spread, rect.Max.y + offset.y + spread),
                          IM_COL32(0, 0, 0, static_cast<int>(alpha)), radius + spread);
    }
}

// The rows; sets `picked` when one was clicked.
void timezone_list_popup(const ImRect& combo, std::string_view current_id, const Palette& p,
                         std::optional<std::string_view>& picked) {
    const float row_width = combo.GetWidth() - 8;
    for (std::size_t i = 0; i < TIMEZONE_CHOICES.size(); ++i) {
        const TimezoneChoice& choice = TIMEZONE_CHOICES[i];
        const bool selected = choice.id == current_id;
        const std::string name = fmt::format("tz_row_{}", i);
        const Response r = allocate(name, ImVec2(row_width, kRowHeight), Sense::Click);
        note_item_rect(name);
        if (r.visible) {
            ImDrawList* dl = ImGui::GetWindowDrawList();
            dl->AddRectFilled(r.min, r.max,
                              draw_color(selected || r.hovered ? p.border : p.surface), 4.f);
            paint_label(dl, ImVec2(r.min.x + 8, (r.min.y + r.max.y) * 0.5f), choice.label,
                        selected ? p.accent_hover : p.text);
        }
        // The id views the static TIMEZONE_CHOICES table, so it outlives the frame; clicking the
        // row already selected reports it as well.
        if (r.clicked) picked = choice.id;
    }
}

// The popup area on the foreground layer at `pos`: its frame and shadow
// around the rows. Returns its screen rectangle.
ImRect timezone_popup(ImGuiID popup_id, ImVec2 pos, const ImRect& combo,
                      std::string_view current_id, const Palette& p,
                      std::optional<std::string_view>& picked) {
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    const float rows = float(TIMEZONE_CHOICES.size());
    // The size is known before drawing, so frame and shadow go under the rows.
    const ImVec2 size(std::max(combo.GetWidth(), combo.GetWidth() - 8) + 2 * kPopupMargin,
                      rows * kRowHeight + (rows - 1) * spacing + 2 * kPopupMargin);
    // Under the combo where it fits; moved up just enough to stay on the
    // screen where it does not, so every row can be reached.
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const float bottom = viewport->Pos.y + viewport->Size.y;
    // With a viewport from 0 to 800 and an item spacing of 4, the list is 19 × 22 + 18 × 4 + 8 =
    // 498 tall, so a pos.y of 500 becomes 800 − 498 = 302; a list taller than the viewport is
    // pinned to its top.
    if (pos.y + size.y > bottom) pos.y = std::max(viewport->Pos.y, bottom - size.y);
    const ImRect rect(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    ImGui::SetNextWindowPos(pos);
    ImGui::SetNextWindowSize(size);
    // The window is transparent and borderless because the rounded frame is painted below; these
    // styles only need to hold through Begin, so they are popped right after it.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kPopupMargin, kPopupMargin));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    // The hex popup_id keeps each combo's list window apart; text after "##" is not shown.
    const std::string name = fmt::format("##tz_picker_popup_{:08X}", popup_id);
    ImGui::Begin(name.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor();
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    // Foreground: above the About window, whichever was focused last.
    ImGui::BringWindowToDisplayFront(window);
    ImDrawList* dl = window->DrawList;
    // The shadow reaches 6 pixels past the rectangle plus its 4-pixel offset, beyond the window's
    // own clip rectangle, so clipping is lifted while frame and shadow are painted.
    dl->PushClipRectFullScreen();
    paint_shadow(dl, rect, 6.f);
    dl->AddRectFilled(rect.Min, rect.Max, draw_color(p.surface), 6.f);
    dl->AddRect(rect.Min, rect.Max, draw_color(p.border), 6.f, 0, 1.f);
    dl->PopClipRect();
    timezone_list_popup(combo, current_id, p, picked);
    ImGui::End();
    return rect;
}

// True when a mouse button was released this frame with the pointer outside both rectangles; a
// release on the combo is left to its own click toggle.
bool outside_click(const ImRect& combo, const ImRect& popup) {
    const ImGuiIO& io = ImGui::GetIO();
    for (int button = 0; button < IM_ARRAYSIZE(io.MouseReleased); ++button) {
        if (!io.MouseReleased[button]) continue;
        if (!combo.Contains(io.MousePos) && !popup.Contains(io.MousePos)) return true;
    }
    return false;
}

}  // namespace

ImRect last_timezone_popup_rect() { return g_last_popup_rect; }

std::optional<std::string_view> timezone_combo(const Settings& settings, const Palette& p) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const Response r = allocate("tz_picker_v2", kComboSize, Sense::Click);
    note_item_rect("tz_combo");
    // Stored under the combo's id, so the list stays open across frames until something below
    // closes it.
    bool open = storage->GetBool(r.id, false);
    const ImRect combo(r.min, r.max);
    if (r.visible) {
        ImDrawList* dl = ImGui::GetWindowDrawList();
        dl->AddRectFilled(r.min, r.max, draw_color(r.hovered ? p.border : p.surface), 6.f);
        dl->AddRect(r.min, r.max, draw_color(p.border), 6.f, 0, 1.f);
        const float middle = (r.min.y + r.max.y) * 0.5f;
        paint_label(dl, ImVec2(r.min.x + 10, middle), shown_timezone_label(settings), p.text);
        const TextPart arrow{"\u25BE", FontFamily::Proportional, 12, p.text_muted};
        const ImVec2 s = run_size({&arrow, 1});
        draw_run(dl, ImVec2(r.max.x - 10 - s.x, middle - s.y * 0.5f), {&arrow, 1});
    }
    if (r.clicked) open = !open;

    std::optional<std::string_view> picked;
    if (open) {
        ImGui::PushID(r.id);
        // A child of the combo's id, so each combo names its own list window.
        const ImGuiID popup_id = ImGui::GetID("__popup");
        ImGui::PopID();
        const ImRect popup = timezone_popup(popup_id, ImVec2(r.min.x, r.max.y + 2), combo,
                                            current_timezone_id(settings), p, picked);
        g_last_popup_rect = popup;
        // A pick closes the list at once; the outside-click and Escape checks run only when
        // nothing was picked.
        if (picked) {
            open = false;
        } else {
            if (outside_click(combo, popup)) open = false;
            // false: a held Escape key does not repeat.
            if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) open = false;
        }
    }
    storage->SetBool(r.id, open);
    return picked;
}

void timezone_section(const AboutState& state, const Palette& p, AboutClicks& out) {
    label("DISPLAY TIMEZONE", 11, p.accent);
    gap(2);
    wrapped(
        "All timestamps are stored as UTC. Pick the timezone they should be DISPLAYED in. The "
        "underlying values never change.",
        11, p.text_muted);
    gap(6);
    // Only a row click sets out.zone; the setting itself is not changed here.
    if (auto picked = timezone_combo(state.settings, p)) out.zone = std::string(*picked);
}

}  // namespace corvane
