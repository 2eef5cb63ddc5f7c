#include "draw_probe.h"

#include <cfloat>
#include <cmath>

namespace corvane::test {
namespace {

ImRect bounds_of(const std::vector<ImDrawVert>& verts, ImU32 col) {
    ImRect r(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const ImDrawVert& v : verts)
        if (v.col == col) r.Add(v.pos);
    return r;
}

}  // namespace

bool Drawn::has_fill(ImU32 col) const {
    for (const ImDrawVert& v : solid)
        if (v.col == col) return true;
    return false;
}

ImRect Drawn::fill_bounds(ImU32 col) const { return bounds_of(solid, col); }
ImRect Drawn::glyph_bounds(ImU32 col) const { return bounds_of(textured, col); }

int Drawn::glyphs(ImU32 col) const {
    int n = 0;
    for (const ImDrawVert& v : textured)
        if (v.col == col) ++n;
    return n / 4;
}

// Filled shapes are inset by half a pixel for anti-aliasing: the arc lies
// r - 0.5 from its centre, which is r * sqrt(2) from the corner, so the
// outline passes r * (sqrt(2) - 1) + 0.5 from the corner. The solid vertices
// of one colour are the shape's inner outline in path order.
float Drawn::corner_radius(ImU32 col, const ImRect& rect) const {
    std::vector<ImVec2> path;
    for (const ImDrawVert& v : solid)
        if (v.col == col) path.push_back(v.pos);
    float nearest = FLT_MAX;
    const ImVec2 c = rect.Min;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const ImVec2 a = path[i], b = path[(i + 1) % path.size()];
        const ImVec2 ab(b.x - a.x, b.y - a.y);
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        float t = len2 > 0 ? ((c.x - a.x) * ab.x + (c.y - a.y) * ab.y) / len2 : 0;
        t = std::fmin(1.f, std::fmax(0.f, t));
        nearest = std::fmin(nearest, std::hypot(a.x + t * ab.x - c.x, a.y + t * ab.y - c.y));
    }
    return (nearest - 0.5f) / (std::sqrt(2.f) - 1.f);
}

Drawn capture(const std::function<void()>& widget) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const int first_vtx = dl->VtxBuffer.Size;
    const int first_cmd = dl->CmdBuffer.Size - 1;
    widget();
    Drawn d;
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    for (int i = first_vtx; i < dl->VtxBuffer.Size; ++i) {
        const ImDrawVert& v = dl->VtxBuffer[i];
        (v.uv.x == white.x && v.uv.y == white.y ? d.solid : d.textured).push_back(v);
    }
    for (int i = first_cmd; i < dl->CmdBuffer.Size; ++i)
        d.clip_rects.push_back(dl->CmdBuffer[i].ClipRect);
    return d;
}

}  // namespace corvane::test
