/*
 * Draws one side-panel entry: it takes a fixed rectangle from the layout through allocate, then
 * paints the selection or hover fill, the glyph, the label when expanded and an optional count
 * pill, all clipped to that rectangle. Painting happens only when allocate reports the rectangle
 * visible. A collapsed entry shows its label only as a tooltip. The Response from allocate is
 * returned unchanged.
 */
#include <string>

#include "theme/color.h"
#include "theme/widget_parts.h"

namespace corvane {
namespace {

constexpr Color32 WHITE{0xFF, 0xFF, 0xFF, 0xFF};

// Counts up to 99 print as digits, so 7 gives "7"; from 100 on, the pill shows "99+".
std::string pill_text(std::uint32_t count) { return count <= 99 ? std::to_string(count) : "99+"; }

}  // namespace

Response sidebar_nav_item(const Palette& p, std::string_view glyph, std::string_view label,
                          bool selected, std::optional<std::uint32_t> count, bool expanded) {
    const bool enabled = region_enabled();
    const ImVec2 size = expanded ? ImVec2(176, 40) : ImVec2(40, 40);
    Response r = allocate(label, size, Sense::Click);
    if (r.visible) {
        ImDrawList* dl = ImGui::GetWindowDrawList();
        dl->PushClipRect(r.min, r.max, true);
        const float mid_y = (r.min.y + r.max.y) * 0.5f;

        // Selection takes precedence over hover, and the hover fill appears only while the region
        // is enabled.
        if (selected)
            dl->AddRectFilled(r.min, r.max, draw_color(p.accent_wash), 6.f);
        else if (enabled && r.hovered)
            dl->AddRectFilled(r.min, r.max, draw_color(p.surface), 6.f);
        // A 2-point accent bar along the left edge marks the selected entry.
        if (selected) dl->AddRectFilled(r.min, ImVec2(r.min.x + 2, r.max.y), draw_color(p.accent));

        // Expanded, the glyph sits 20 points from the left edge, which is the centre of a 40-wide
        // collapsed entry, so it stays put when the panel collapses.
        const float glyph_x = expanded ? r.min.x + 20 : (r.min.x + r.max.x) * 0.5f;
        const Color32 glyph_color = selected ? p.accent : enabled ? p.text : p.text_faint;
        draw_text_centred(dl, ImVec2(glyph_x, mid_y),
                          {glyph, FontFamily::Phosphor, 20, glyph_color});

        if (expanded) {
            // A selected entry keeps full text colour even inside a disabled region.
            const TextPart text{label, FontFamily::Proportional, p.size_md,
                                selected || enabled ? p.text : p.text_faint};
            // Subtracting half the run height from the mid line centres the label vertically.
            const float h = run_size({&text, 1}).y;
            draw_run(dl, ImVec2(r.min.x + 44, mid_y - h * 0.5f), {&text, 1});
        }

        if (count && *count != 0) {
            // Expanded, the pill sits 16 points in from the right edge; collapsed, it sits on the
            // top-right corner, 8 points in each way.
            const ImVec2 c =
                expanded ? ImVec2(r.max.x - 16, mid_y) : ImVec2(r.max.x - 8, r.min.y + 8);
            // A 20 x 14 rectangle with radius 7 has fully rounded ends.
            dl->AddRectFilled(ImVec2(c.x - 10, c.y - 7), ImVec2(c.x + 10, c.y + 7),
                              draw_color(p.red), 7.f);
            const std::string digits = pill_text(*count);
            draw_text_centred(dl, c, {digits, FontFamily::Proportional, 10, WHITE});
        }
        dl->PopClipRect();
    }
    // This runs even when the rectangle was clipped; allocate then leaves hovered false, so no
    // tooltip shows.
    if (!expanded) show_hover_text(r, label);
    return r;
}

}  // namespace corvane
