#include "theme/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <imgui_freetype.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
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
constexpr const char* SYSTEM_FALLBACK = "system-fallback";

// ImWchar is 16 bits in this toolkit build: ImGui decodes anything above
// to U+FFFD before it looks for a glyph.
constexpr char32_t LAST_DRAWABLE = 0xFFFF;
// Inter's own glyphs there would shadow the icons'.
constexpr char32_t PUA_FIRST = 0xE000, PUA_LAST = 0xEFFF;

// One font file the atlas draws from: its bytes (the program's own for the
// embedded fonts), a FreeType face to tell which characters it has, and the
// code points it bakes: a fixed base, then those given to it on demand.
struct Source {
    std::string name;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::vector<unsigned char> owned;  // a system font's bytes
    int index = 0;
    FT_Face face = nullptr;          // null for the toolkit's default font
    bool takes_demand = false;       // false: only its fixed base
    std::vector<ImWchar> ranges{0};  // zero-ended pairs, as ImGui takes them
};

// What the atlas was built from, one per ImGui config (same order).
struct Slot {
    Source* source;
    FontFamily family;
    float points;
    bool lead;  // the family's first font at this size (not merged)
};

struct AtlasState {
    FT_Library ft = nullptr;
    std::deque<Source> sources;     // stable addresses
    std::vector<Source*> chain[2];  // Proportional, Monospace: in order
    std::vector<FontFace> opened;   // system faces tried, usable or not
    std::vector<std::uint64_t> decided;
    std::vector<char32_t> waiting;  // given to a font, not yet baked
    std::vector<Source*> joining;   // system faces found, not yet in the atlas
    std::vector<Slot> slots;
    FallbackLookup lookup;
    float scale = 1;

    AtlasState() { FT_Init_FreeType(&ft); }
    ~AtlasState() {
        for (Source& s : sources)
            if (s.face) FT_Done_Face(s.face);
        if (ft) FT_Done_FreeType(ft);
    }
    AtlasState(const AtlasState&) = delete;
    AtlasState& operator=(const AtlasState&) = delete;
};

// One state per atlas; replaced by each install_fonts on that atlas and
// dropped when its context shuts down.
std::map<const ImFontAtlas*, std::unique_ptr<AtlasState>> g_states;

AtlasState* state_of(const ImFontAtlas* atlas) {
    auto found = g_states.find(atlas);
    return found == g_states.end() ? nullptr : found->second.get();
}

// The whole file, or nothing when any read fails (a folder, no access).
// C stdio, so no failure can surface as an exception.
std::optional<std::vector<unsigned char>> read_whole(const std::string& path) {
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

// Opens the face for coverage checks; false when FreeType cannot (a damaged
// file would otherwise fail the whole atlas build).
bool open_face(AtlasState& st, Source& s) {
    return FT_New_Memory_Face(st.ft, s.data, static_cast<FT_Long>(s.size), s.index, &s.face) == 0;
}

Source& add_embedded_source(AtlasState& st, const char* name, const unsigned char* data,
                            std::size_t size, const ImWchar* base) {
    Source& s = st.sources.emplace_back();
    s.name = name;
    s.data = data;
    s.size = size;
    s.takes_demand = true;
    s.ranges.assign(base, base + std::char_traits<ImWchar>::length(base) + 1);
    if (!open_face(st, s)) s.face = nullptr;
    return s;
}

// A system font from its file; none when it cannot be read or opened.
Source* add_system_source(AtlasState& st, const std::string& name, const std::string& path,
                          int index, const ImWchar* base) {
    std::optional<std::vector<unsigned char>> bytes = read_whole(path);
    if (!bytes || bytes->empty()) return nullptr;
    Source& s = st.sources.emplace_back();
    s.name = name;
    s.owned = std::move(*bytes);
    s.data = s.owned.data();
    s.size = s.owned.size();
    s.index = index;
    if (!open_face(st, s)) {
        s.face = nullptr;
        st.sources.pop_back();
        return nullptr;
    }
    s.takes_demand = true;
    s.ranges.assign(base, base + std::char_traits<ImWchar>::length(base) + 1);
    return &s;
}

Source& add_default_source(AtlasState& st) {
    Source& s = st.sources.emplace_back();
    s.name = TOOLKIT_DEFAULT;
    // All it has: Basic Latin and Latin-1.
    s.ranges = {0x0020, 0x00FF, 0};
    return s;
}

ImFontConfig config_for(const AtlasState& st, const Source& s, float points, bool merge,
                        ImFont* into) {
    ImFontConfig cfg;
    std::snprintf(cfg.Name, sizeof cfg.Name, "%s", s.name.c_str());
    cfg.SizePixels = points * st.scale;
    cfg.MergeMode = merge;
    cfg.DstFont = into;
    cfg.FontNo = s.index;
    cfg.GlyphRanges = s.ranges.data();
    if (!merge) cfg.EllipsisChar = 0x2026;  // never the default font's U+0085
    return cfg;
}

// Adds one config of `s`; its bytes stay the source's (the atlas neither
// copies nor frees them: ImGui copies data it does not own, so the config
// claims it for the call and gives it back at once).
ImFont* add_config(ImFontAtlas* atlas, AtlasState& st, Source& s, FontFamily family, float points,
                   ImFont* into) {
    ImFontConfig cfg = config_for(st, s, points, into != nullptr, into);
    ImFont* f = nullptr;
    if (s.data) {
        cfg.FontData = const_cast<unsigned char*>(s.data);
        cfg.FontDataSize = static_cast<int>(s.size);
        cfg.FontDataOwnedByAtlas = true;
        f = atlas->AddFont(&cfg);
        atlas->ConfigData.back().FontDataOwnedByAtlas = false;
    } else {
        f = atlas->AddFontDefault(&cfg);
    }
    st.slots.push_back({&s, family, points, into == nullptr});
    return f;
}

bool has_char(const Source& s, char32_t cp) {
    return s.face && FT_Get_Char_Index(s.face, static_cast<FT_ULong>(cp)) != 0;
}

bool base_has(const Source& s, char32_t cp) {
    for (std::size_t i = 0; i + 1 < s.ranges.size() && s.ranges[i]; i += 2)
        if (cp >= s.ranges[i] && cp <= s.ranges[i + 1]) return true;
    return false;
}

bool may_take(const Source& s, char32_t cp) {
    if (s.name == INTER && cp >= PUA_FIRST && cp <= PUA_LAST) return false;
    return s.takes_demand && has_char(s, cp);
}

void take(Source& s, char32_t cp) {
    s.ranges.back() = static_cast<ImWchar>(cp);
    s.ranges.push_back(static_cast<ImWchar>(cp));
    s.ranges.push_back(0);
}

// The family's first font that has `cp` takes it; false when none has it
// (a font whose fixed base holds it already draws it).
bool give_in_family(std::vector<Source*>& chain, char32_t cp, bool& taken) {
    for (Source* s : chain) {
        // A font that has it in its fixed base draws it already.
        if (base_has(*s, cp) && (!s->face || has_char(*s, cp))) return true;
        if (may_take(*s, cp)) {
            take(*s, cp);
            taken = true;
            return true;
        }
    }
    return false;
}

// A system face found for `cp`, opened and added to both text families at
// every size. Each face is opened once per atlas, usable or not.
bool add_system_face_for(AtlasState& st, char32_t cp) {
    if (!st.lookup) return false;
    for (const FontFace& face : st.lookup(cp)) {
        if (std::find(st.opened.begin(), st.opened.end(), face) != st.opened.end()) continue;
        st.opened.push_back(face);
        static constexpr ImWchar NONE[] = {0};
        Source* s = add_system_source(st, SYSTEM_FALLBACK, face.path, face.index, NONE);
        if (!s) continue;
        // Joins the atlas at the next rebuild (it is locked during a frame).
        st.joining.push_back(s);
        st.chain[0].push_back(s);
        st.chain[1].push_back(s);
        if (has_char(*s, cp)) return true;
    }
    return false;
}

bool decided(const AtlasState& st, char32_t cp) {
    const std::size_t w = cp / 64;
    return w < st.decided.size() && (st.decided[w] >> (cp % 64) & 1);
}

void mark_decided(AtlasState& st, char32_t cp) {
    const std::size_t w = cp / 64;
    if (w >= st.decided.size()) st.decided.resize(w + 1, 0);
    st.decided[w] |= std::uint64_t{1} << (cp % 64);
}

// Glyph metrics come out of the builder in pixels; the layout works in
// points.
void measure_in_points(ImFontAtlas* atlas, float scale) {
    if (scale == 1.f) return;
    const float k = 1.f / scale;
    for (ImFont* f : atlas->Fonts) {
        f->FontSize *= k;
        f->Ascent *= k;
        f->Descent *= k;
        for (ImFontGlyph& g : f->Glyphs) {
            g.X0 *= k, g.Y0 *= k, g.X1 *= k, g.Y1 *= k;
            g.AdvanceX *= k;
        }
        f->BuildLookupTable();
    }
}

// Merges each system face found since the last build into the lead fonts
// of both text families, after all they had.
void join_found_faces(ImFontAtlas* atlas, AtlasState& st) {
    for (Source* s : st.joining) {
        const std::size_t slots = st.slots.size();
        for (std::size_t i = 0; i < slots; ++i) {
            const Slot slot = st.slots[i];
            if (!slot.lead || slot.family == FontFamily::Phosphor) continue;
            add_config(atlas, st, *s, slot.family, slot.points,
                       atlas->ConfigData[static_cast<int>(i)].DstFont);
        }
    }
    st.joining.clear();
}

void build(ImFontAtlas* atlas, AtlasState& st) {
    join_found_faces(atlas, st);
    for (int i = 0; i < atlas->ConfigData.Size; ++i) {
        const Slot& slot = st.slots[static_cast<std::size_t>(i)];
        atlas->ConfigData[i].GlyphRanges = slot.source->ranges.data();
        atlas->ConfigData[i].SizePixels = slot.points * st.scale;
    }
    atlas->ClearTexData();
    atlas->Build();
    measure_in_points(atlas, st.scale);
    atlas->SetTexID(nullptr);
    st.waiting.clear();
}

float display_scale() {
    const float s = ImGui::GetIO().DisplayFramebufferScale.x;
    return s >= 0.25f && s <= 8.f ? s : 1.f;
}

// The atlas is gone by the time its context shuts down; its entry goes too.
void forget_atlas(ImGuiContext*, ImGuiContextHook* hook) {
    g_states.erase(static_cast<const ImFontAtlas*>(hook->UserData));
}

}  // namespace

void install_fonts_with(ImGuiContext* ctx, std::span<const SystemFont> system,
                        FallbackLookup lookup) {
    ImGui::SetCurrentContext(ctx);
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas* atlas = io.Fonts;
    atlas->Clear();
    io.FontDefault = nullptr;
    atlas->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();

    auto fresh = std::make_unique<AtlasState>();
    AtlasState& st = *fresh;
    st.lookup = std::move(lookup);
    st.scale = display_scale();

    Source& inter = add_embedded_source(st, INTER, fonts::inter, fonts::inter_size, text_ranges());
    Source& mono = add_embedded_source(st, JETBRAINS_MONO, fonts::jetbrains_mono,
                                       fonts::jetbrains_mono_size, text_ranges());
    Source& icons =
        add_embedded_source(st, PHOSPHOR, fonts::phosphor, fonts::phosphor_size, icon_ranges());
    icons.takes_demand = false;
    Source& proggy = add_default_source(st);
    std::vector<Source*> fixed;
    for (const SystemFont& f : system)
        if (Source* s = add_system_source(st, f.name, f.path, 0, text_ranges())) fixed.push_back(s);

    // The kit's two text faces are each other's last own font: each has
    // symbols the other lacks (JetBrains Mono the combo box's arrow and the
    // replacement character, Inter the heart), so those are drawn where the
    // system has no fonts to give (Wine) and look the same on every system.
    st.chain[0] = {&inter, &icons, &proggy, &mono};
    st.chain[1] = {&mono, &proggy, &inter};
    for (Source* s : fixed) st.chain[0].push_back(s), st.chain[1].push_back(s);

    for (float px : PROPORTIONAL_SIZES) {
        ImFont* lead = add_config(atlas, st, inter, FontFamily::Proportional, px, nullptr);
        add_config(atlas, st, icons, FontFamily::Proportional, px, lead);
        add_config(atlas, st, proggy, FontFamily::Proportional, px, lead);
        add_config(atlas, st, mono, FontFamily::Proportional, px, lead);
        for (Source* s : fixed) add_config(atlas, st, *s, FontFamily::Proportional, px, lead);
    }
    for (float px : MONOSPACE_SIZES) {
        ImFont* lead = add_config(atlas, st, mono, FontFamily::Monospace, px, nullptr);
        add_config(atlas, st, proggy, FontFamily::Monospace, px, lead);
        add_config(atlas, st, inter, FontFamily::Monospace, px, lead);
        for (Source* s : fixed) add_config(atlas, st, *s, FontFamily::Monospace, px, lead);
    }
    for (float px : PHOSPHOR_SIZES) add_config(atlas, st, icons, FontFamily::Phosphor, px, nullptr);

    const bool first = g_states.find(atlas) == g_states.end();
    g_states[atlas] = std::move(fresh);
    if (first) {
        ImGuiContextHook hook;
        hook.Type = ImGuiContextHookType_Shutdown;
        hook.Callback = forget_atlas;
        hook.UserData = atlas;
        ImGui::AddContextHook(ctx, &hook);
    }
    build(atlas, st);
    // Text without a style of its own is Body text.
    io.FontDefault = font(FontFamily::Proportional, text_style("Body")->size);
}

void install_fonts(ImGuiContext* ctx) {
    install_fonts_with(ctx, system_fonts(), fallback_faces_for);
}

bool want_glyphs(std::span<const char32_t> code_points) {
    AtlasState* st = state_of(ImGui::GetIO().Fonts);
    if (!st) return false;
    const std::size_t before = st->waiting.size();
    for (char32_t cp : code_points) {
        if (cp < 0x20 || cp > LAST_DRAWABLE || decided(*st, cp)) continue;
        mark_decided(*st, cp);
        bool taken = false;
        bool proportional = give_in_family(st->chain[0], cp, taken);
        bool monospace = give_in_family(st->chain[1], cp, taken);
        if ((!proportional || !monospace) && add_system_face_for(*st, cp)) {
            if (!proportional) give_in_family(st->chain[0], cp, taken);
            if (!monospace) give_in_family(st->chain[1], cp, taken);
        }
        if (taken) st->waiting.push_back(cp);
    }
    return st->waiting.size() > before;
}

bool refresh_font_atlas(ImGuiContext* ctx) {
    ImGui::SetCurrentContext(ctx);
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    AtlasState* st = state_of(atlas);
    if (!st || atlas->Locked) return false;
    const float scale = display_scale();
    if (st->waiting.empty() && scale == st->scale) return false;
    st->scale = scale;
    build(atlas, *st);
    return true;
}

ImFont* font(FontFamily family, float size) {
    ImGuiIO& io = ImGui::GetIO();
    const AtlasState* st = state_of(io.Fonts);
    ImFont* best = nullptr;
    if (st && static_cast<std::size_t>(io.Fonts->ConfigData.Size) == st->slots.size()) {
        float best_distance = 0;
        for (std::size_t i = 0; i < st->slots.size(); ++i) {
            const Slot& slot = st->slots[i];
            if (!slot.lead || slot.family != family) continue;
            const float distance = std::fabs(slot.points - size);
            if (!best || distance < best_distance)
                best = io.Fonts->ConfigData[static_cast<int>(i)].DstFont, best_distance = distance;
        }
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
