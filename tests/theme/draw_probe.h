// Reads back what one widget call added to the current window's draw list:
// the vertices by colour, told apart into solid fills (the atlas's white
// pixel) and everything textured (glyphs, textured lines).
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <vector>

namespace corvane::test {

struct Drawn {
    std::vector<ImDrawVert> solid, textured;
    std::vector<ImVec4> clip_rects;  // of the draw commands the call touched

    bool has_fill(ImU32 col) const;
    ImRect fill_bounds(ImU32 col) const;  // bounding box of the solid vertices of `col`
    // The corner radius of a filled rounded rectangle `rect` drawn in `col`,
    // estimated from how far its nearest vertex stays from the top-left corner.
    float corner_radius(ImU32 col, const ImRect& rect) const;
    // Glyph quads drawn in `col` (spaces draw none).
    int glyphs(ImU32 col) const;
    ImRect glyph_bounds(ImU32 col) const;
};

// Runs `widget` inside the current frame and window and returns what it drew.
Drawn capture(const std::function<void()>& widget);

}  // namespace corvane::test
