/*
 * Draws the kit's buttons. framed_button sizes a button from its text run, padding and minimums,
 * then allocates it. It picks visuals from the button's held or hovered state and paints the frame
 * with the text centred. text_button and the public variants only build text parts and a
 * ButtonLook for it.
 */
#include <algorithm>

#include "theme/color.h"
#include "theme/widget_parts.h"

namespace corvane {
namespace {

constexpr Color32 BLACK{0, 0, 0, 0xFF};

// Held is tested first, so a pressed button shows Active even while hovered.
WidgetState button_state(const Response& r) {
    if (r.held) return WidgetState::Active;
    if (r.hovered) return WidgetState::Hovered;
    return WidgetState::Inactive;
}

void paint_frame(ImDrawList* dl, const Response& r, Color32 fill, Stroke outline, float radius) {
    dl->AddRectFilled(r.min, r.max, draw_color(fill), radius);
    // The outline is drawn only for a positive width, so Stroke{0, ...} means no outline.
    if (outline.width > 0)
        dl->AddRect(r.min, r.max, draw_color(outline.color), radius, 0, outline.width);
}

Response text_button(const Palette& p, std::string_view label, float size, Color32 text_color,
                     const ButtonLook& look) {
    const TextPart text[] = {{label, FontFamily::Proportional, size, text_color}};
    return framed_button(p, label, text, look);
}

}  // namespace

Response framed_button(const Palette& p, std::string_view id, std::span<const TextPart> text,
                       const ButtonLook& look) {
    const ThemeSpacing& sp = THEME_SPACING;
    const ImVec2 content = run_size(text);
    // Each side is the largest of content plus padding, the theme minimum and the look's minimum.
    // A 100-wide label with min_size.x 220 gets 220 wide when padding and the theme minimum are
    // smaller.
    const ImVec2 size(
        std::max({content.x + 2 * sp.button_padding_x, sp.interact_min_width, look.min_size.x}),
        std::max({content.y + 2 * sp.button_padding_y, sp.interact_min_height, look.min_size.y}));
    Response r = allocate(id, size, Sense::Click);
    // Off-screen, nothing is painted, but the response is still returned.
    if (!r.visible) return r;
    const WidgetVisuals v = widget_visuals(p, button_state(r));
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Fields the look sets override the state's visuals; unset ones fall back to them.
    paint_frame(dl, r, look.fill.value_or(v.weak_bg_fill), look.outline.value_or(v.bg_stroke),
                look.corner_radius.value_or(v.corner_radius));
    // Centres the run: a 220-wide button with 100-wide content starts the text 60 in from r.min.x.
    const ImVec2 at(r.min.x + (size.x - content.x) * 0.5f, r.min.y + (size.y - content.y) * 0.5f);
    draw_run(dl, at, text);
    return r;
}

Response button(const Palette& p, std::string_view label) {
    return text_button(p, label, text_style("Button")->size, p.text, {});
}

Response primary_button(const Palette& p, std::string_view glyph, std::string_view label) {
    const TextPart text[] = {
        {glyph, FontFamily::Phosphor, 20, BLACK},
        {"  ", FontFamily::Proportional, 15, BLACK},
        {label, FontFamily::Proportional, 15, BLACK},
    };
    // The label alone serves as the ID, while the drawn text also holds the glyph.
    return framed_button(p, label, text, {p.accent, Stroke{1, p.accent}, 8.f, ImVec2(220, 44)});
}

Response secondary_button(const Palette& p, std::string_view label) {
    return text_button(p, label, p.size_sm, p.accent,
                       {p.surface, Stroke{1, p.border}, 14.f, ImVec2(118, 28)});
}

Response small_button(const Palette& p, std::string_view label) {
    return text_button(p, label, p.size_xs, BLACK,
                       {p.accent, Stroke{1, p.accent}, p.radius_sm, ImVec2(56, 22)});
}

Response icon_toggle_button(const Palette& p, std::string_view glyph, std::string_view hover_text) {
    const TextPart text[] = {{glyph, FontFamily::Phosphor, 16, p.text}};
    // The glyph doubles as the ID.
    Response r = framed_button(p, glyph, text,
                               {Color32{}, Stroke{0, Color32{}}, p.radius_sm, ImVec2(28, 28)});
    show_hover_text(r, hover_text);
    return r;
}

}  // namespace corvane
