/*
 * Measures and draws text runs, allocates and senses widget rectangles, and shows wrapped tooltips
 * for the kit's widgets. allocate advances the layout and reports hover, hold and click. The
 * widgets then paint through draw_run or draw_text_centred, which both measure with text_size.
 * Every ImGui call that takes text goes through text_begin, so an empty view still gives a valid
 * begin/end pair.
 */
#include "theme/widget_parts.h"

#include <algorithm>
#include <cfloat>

#include "theme/color.h"
#include "theme/fonts.h"

namespace corvane {

const char* text_begin(std::string_view text) { return text.data() ? text.data() : ""; }

ImVec2 text_size(ImFont* font, float size, std::string_view text) {
    // A wrap width of FLT_MAX and 0 keep the text on one line.
    return font->CalcTextSizeA(size, FLT_MAX, 0.f, text_begin(text),
                               text_begin(text) + text.size());
}

ImVec2 run_size(std::span<const TextPart> run) {
    ImVec2 total(0, 0);
    for (const TextPart& part : run) {
        const ImVec2 s = text_size(font(part.family, part.size), part.size, part.text);
        total.x += s.x;
        // Parts measuring 30 x 14 and 20 x 18 give a run of 50 x 18.
        total.y = std::max(total.y, s.y);
    }
    return total;
}

void draw_run(ImDrawList* dl, ImVec2 pos, std::span<const TextPart> run) {
    const float height = run_size(run).y;
    for (const TextPart& part : run) {
        ImFont* f = font(part.family, part.size);
        const ImVec2 s = text_size(f, part.size, part.text);
        // Offsetting by height minus the part's own height aligns bottoms: in an 18-high run, a
        // 14-high part is drawn 4 points lower.
        dl->AddText(f, part.size, ImVec2(pos.x, pos.y + height - s.y), draw_color(part.color),
                    text_begin(part.text), text_begin(part.text) + part.text.size());
        pos.x += s.x;
    }
}

void draw_text_centred(ImDrawList* dl, ImVec2 centre, const TextPart& part) {
    const ImVec2 s = text_size(font(part.family, part.size), part.size, part.text);
    const TextPart one[] = {part};
    // Placing the run's origin half the text size up and left of the centre centres the line box.
    draw_run(dl, ImVec2(centre.x - s.x * 0.5f, centre.y - s.y * 0.5f), one);
}

void show_hover_text(const Response& r, std::string_view text) {
    // No tooltip while the pointer is away, while the widget is pressed, or while it is disabled.
    if (!r.hovered || r.held || !r.enabled) return;
    ImGui::BeginTooltip();
    hover_text_lines(text);
    ImGui::EndTooltip();
}

namespace {
constexpr float READABLE_WIDTH = 420.f;
}  // namespace

float hover_wrap_width() {
    const ImGuiStyle& style = ImGui::GetStyle();
    // The display width less padding on both sides; for example, a 300-wide display with 8 padding
    // and 3 safe-area padding gives 300 - 16 - 6 = 278, so the wrap width is min(420, 278) = 278,
    // and never below 40.
    const float window = ImGui::GetIO().DisplaySize.x - 2 * style.WindowPadding.x -
                         2 * style.DisplaySafeAreaPadding.x;
    return std::max(40.f, std::min(READABLE_WIDTH, window));
}

void hover_text_lines(std::string_view text) {
    // The wrap position is absolute, so it is measured from the current cursor x.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + hover_wrap_width());
    ImGui::TextUnformatted(text_begin(text), text_begin(text) + text.size());
    ImGui::PopTextWrapPos();
}

bool region_enabled() { return (GImGui->CurrentItemFlags & ImGuiItemFlags_Disabled) == 0; }

Response allocate(std::string_view id, ImVec2 size, Sense sense) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    Response r;
    r.enabled = region_enabled();
    // The ID is hashed from the id's bytes within the current window's ID stack, so sibling
    // widgets need distinct ids.
    r.id = window->GetID(text_begin(id), text_begin(id) + id.size());
    const ImRect bb(window->DC.CursorPos,
                    ImVec2(window->DC.CursorPos.x + size.x, window->DC.CursorPos.y + size.y));
    r.min = bb.Min;
    r.max = bb.Max;
    // The layout advances before the clip test, so a clipped widget still takes its space.
    ImGui::ItemSize(size);
    // A skipped or clipped item returns with visible, hovered and clicked all false.
    if (window->SkipItems || !ImGui::ItemAdd(bb, r.id)) return r;
    r.visible = true;
    if (sense == Sense::Click) {
        // ButtonBehavior fills hovered and held, and its return value is this frame's click.
        r.clicked = ImGui::ButtonBehavior(bb, r.id, &r.hovered, &r.held);
    } else {
        r.hovered = ImGui::ItemHoverable(bb, r.id);
    }
    return r;
}

}  // namespace corvane
