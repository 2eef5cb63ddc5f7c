/*
 * Builds the per-state widget visuals from palette colours, and looks text styles up by exact name
 * in the fixed eight-entry table.
 */
#include "theme/visuals.h"

namespace corvane {

WidgetVisuals widget_visuals(const Palette& p, WidgetState state) {
    constexpr Color32 transparent{};
    switch (state) {
        case WidgetState::NonInteractive:
            // Only the non-interactive state has square corners; the other states use radius 3.
            return {0, {1, p.border}, {1, p.text_muted}, p.panel, p.panel, 0};
        case WidgetState::Inactive:
            return {3, {1, p.border}, {1, p.text}, transparent, transparent, 0};
        case WidgetState::Hovered:
            return {3, {1, p.border_strong}, {1, p.text}, p.border, p.border, 0};
        case WidgetState::Active:
            return {3, {1, p.accent}, {1, p.accent}, p.accent_wash, p.accent_wash, 0};
        case WidgetState::Open:
            return {3, {1, p.border_strong}, {1, p.text}, p.surface, p.surface, 0};
    }
    // Reached only for a value outside the enum, giving default-constructed visuals.
    return {};
}

std::optional<TextStyle> text_style(std::string_view name) {
    // A linear scan that returns the first entry whose name matches.
    for (const TextStyle& s : TEXT_STYLES)
        if (s.name == name) return s;
    return std::nullopt;
}

}  // namespace corvane
