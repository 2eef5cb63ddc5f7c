#include "theme/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <imgui_freetype.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "theme/embedded_fonts.h"
#include "theme/font_setup.h"
#include "theme/glyph_ranges.h"
#include "theme/theme.h"

namespace corvane {
namespace {

// The first font of each family's baked fonts carries the family's name.
constexpr const char* INTER = "inter";
constexpr const char* JETBRAINS_MONO = "jetbrains-mono";
constexpr const char* PHOSPHOR = "phosphor";
constexpr const char* TOOLKIT_DEFAULT = "proggy-clean";

const char* family_lead(FontFamily family) {
    switch (family) {
        case FontFamily::Proportional:
            return INTER;
        case FontFamily::Monospace:
            return JETBRAINS_MONO;
        case FontFamily::Phosphor:
            return PHOSPHOR;
    }
    return INTER;
}

// A system font file read into memory, checked to be a font FreeType can
// open: a damaged file would otherwise fail the whole atlas build.
struct FallbackData {
    const char* name;
    std::vector<unsigned char> bytes;
};

bool is_font(const std::vector<unsigned char>& bytes) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return false;
    FT_Face face = nullptr;
    const bool ok =
        FT_New_Memory_Face(lib, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) == 0;
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return ok;
}

// The whole file, or nothing when any read fails (a folder, no access).
// C stdio, so no failure can surface as an exception.
std::optional<std::vector<unsigned char>> read_whole(const char* path) {
    // The path is UTF-8 text; on Windows it must be opened wide.
    std::FILE* f = open_file(path_from_bytes(path), "rb");
    if (!f) return std::nullopt;
    std::vector<unsigned char> bytes;
    unsigned char chunk[64 * 1024];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return bytes;
}

std::vector<FallbackData> read_fallbacks(std::span<const SystemFont> fonts) {
    std::vector<FallbackData> out;
    for (const SystemFont& f : fonts) {
        std::optional<std::vector<unsigned char>> bytes = read_whole(f.path);
        if (!bytes || bytes->empty() || !is_font(*bytes)) continue;
        out.push_back({f.name, std::move(*bytes)});
    }
    return out;
}

ImFontConfig config(const char* name, float size, bool merge) {
    ImFontConfig cfg;
    std::snprintf(cfg.Name, sizeof cfg.Name, "%s", name);
    cfg.SizePixels = size;
    cfg.MergeMode = merge;
    return cfg;
}

// Embedded data stays owned by the program.
void add_embedded(ImFontAtlas* atlas, const char* name, const unsigned char* data, std::size_t size,
                  float px, bool merge, const ImWchar* ranges) {
    ImFontConfig cfg = config(name, px, merge);
    cfg.FontDataOwnedByAtlas = false;
    cfg.GlyphRanges = ranges;
    if (!merge) cfg.EllipsisChar = 0x2026;  // never the default font's U+0085
    atlas->AddFontFromMemoryTTF(const_cast<unsigned char*>(data), static_cast<int>(size), px, &cfg);
}

void add_toolkit_default(ImFontAtlas* atlas, float px) {
    ImFontConfig cfg = config(TOOLKIT_DEFAULT, px, true);
    cfg.GlyphRanges = text_ranges();
    atlas->AddFontDefault(&cfg);
}

// The atlas frees a font's data when its config owns it; all sizes share one
// copy of each fallback file, owned by the config that first uses it.
void add_fallbacks(ImFontAtlas* atlas, std::vector<FallbackData>& fallbacks,
                   std::vector<void*>& owned, float px) {
    for (std::size_t i = 0; i < fallbacks.size(); ++i) {
        ImFontConfig cfg = config(fallbacks[i].name, px, true);
        cfg.GlyphRanges = text_ranges();
        cfg.FontDataOwnedByAtlas = owned[i] == nullptr;
        if (!owned[i]) {
            owned[i] = IM_ALLOC(fallbacks[i].bytes.size());
            std::memcpy(owned[i], fallbacks[i].bytes.data(), fallbacks[i].bytes.size());
        }
        atlas->AddFontFromMemoryTTF(owned[i], static_cast<int>(fallbacks[i].bytes.size()), px,
                                    &cfg);
    }
}

}  // namespace

void install_fonts_with(ImGuiContext* ctx, std::span<const SystemFont> system) {
    ImGui::SetCurrentContext(ctx);
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas* atlas = io.Fonts;
    atlas->Clear();
    io.FontDefault = nullptr;
    atlas->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();

    std::vector<FallbackData> fallbacks = read_fallbacks(system);
    std::vector<void*> owned(fallbacks.size(), nullptr);

    for (float px : PROPORTIONAL_SIZES) {
        add_embedded(atlas, INTER, fonts::inter, fonts::inter_size, px, false, text_ranges());
        add_embedded(atlas, PHOSPHOR, fonts::phosphor, fonts::phosphor_size, px, true,
                     icon_ranges());
        add_toolkit_default(atlas, px);
        add_fallbacks(atlas, fallbacks, owned, px);
    }
    for (float px : MONOSPACE_SIZES) {
        add_embedded(atlas, JETBRAINS_MONO, fonts::jetbrains_mono, fonts::jetbrains_mono_size, px,
                     false, text_ranges());
        add_toolkit_default(atlas, px);
    }
    for (float px : PHOSPHOR_SIZES)
        add_embedded(atlas, PHOSPHOR, fonts::phosphor, fonts::phosphor_size, px, false,
                     icon_ranges());

    // Text without a style of its own is Body text.
    io.FontDefault = font(FontFamily::Proportional, text_style("Body")->size);
}

void install_fonts(ImGuiContext* ctx) { install_fonts_with(ctx, system_fonts()); }

ImFont* font(FontFamily family, float size) {
    ImGuiIO& io = ImGui::GetIO();
    const char* lead = family_lead(family);
    ImFont* best = nullptr;
    float best_distance = 0;
    for (const ImFontConfig& cfg : io.Fonts->ConfigData) {
        if (cfg.MergeMode || std::strcmp(cfg.Name, lead) != 0) continue;
        const float distance = std::fabs(cfg.SizePixels - size);
        if (!best || distance < best_distance) best = cfg.DstFont, best_distance = distance;
    }
    if (best) return best;
    if (io.FontDefault) return io.FontDefault;
    return io.Fonts->Fonts.empty() ? nullptr : io.Fonts->Fonts[0];
}

ImFont* text_style_font(std::string_view name) {
    const std::optional<TextStyle> style = text_style(name);
    if (!style) return font(FontFamily::Proportional, 12);
    return font(style->family, style->size);
}

}  // namespace corvane
