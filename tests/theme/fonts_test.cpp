#include "theme/fonts.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "theme/embedded_fonts.h"
#include "theme/font_setup.h"
#include "theme/icons.h"
#include "theme/theme.h"

namespace corvane {
namespace {

struct Context {
    ImGuiContext* ctx = ImGui::CreateContext();
    ~Context() { ImGui::DestroyContext(ctx); }
    void build() {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        ImGui::SetCurrentContext(ctx);
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ASSERT_NE(pixels, nullptr);
        width = w, height = h;
    }
    int width = 0, height = 0;
};

// The names of the fonts merged into `font`, in the order they were added.
std::vector<std::string> sources(ImFont* font) {
    std::vector<std::string> names;
    for (const ImFontConfig& cfg : ImGui::GetIO().Fonts->ConfigData)
        if (cfg.DstFont == font) names.emplace_back(cfg.Name);
    return names;
}

std::filesystem::path temp_file(const std::string& name, const std::string& bytes) {
    auto path = std::filesystem::temp_directory_path() / ("corvane-fonts-test-" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

using Names = std::vector<std::string>;

// Whether the system's fallback fonts can be read. Linux always has them
// (DejaVu Sans, installed with the build); Wine's fonts folder has no Segoe
// fonts, so what needs them is skipped there by name.
bool system_fonts_readable() {
    for (const SystemFont& f : system_fonts()) {
        std::ifstream in(
            std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(f.path))),
            std::ios::binary);
        if (!in) return false;
    }
    return true;
}
#define SKIP_WITHOUT_SYSTEM_FONTS()                                                        \
    if (!system_fonts_readable())                                                          \
    GTEST_SKIP() << "the system's fonts folder has no Segoe UI and Segoe UI Symbol (Wine " \
                    "ships neither)"

// Any readable font file stands in for a system font here (the kit's own
// monospace face, written out), so this runs where no Segoe fonts are.
TEST(InstallFonts, FamiliesSkipUnreadableFallbacksSilently) {
    const std::string readable =
        temp_file("readable.ttf", std::string(reinterpret_cast<const char*>(fonts::jetbrains_mono),
                                              fonts::jetbrains_mono_size))
            .string();
    const std::string garbage = temp_file("garbage.ttf", std::string(4096, 'x')).string();
    struct Case {
        const char* what;
        std::vector<SystemFont> fallbacks;
        Names proportional;
    };
    const Case cases[] = {
        {"both readable",
         {{"segoe-ui", readable.c_str()}, {"segoe-ui-symbol", readable.c_str()}},
         {"inter", "phosphor", "proggy-clean", "jetbrains-mono", "segoe-ui", "segoe-ui-symbol"}},
        {"first missing",
         {{"segoe-ui", "/nonexistent/segoeui.ttf"}, {"segoe-ui-symbol", readable.c_str()}},
         {"inter", "phosphor", "proggy-clean", "jetbrains-mono", "segoe-ui-symbol"}},
        {"none readable",
         {{"segoe-ui", "/nonexistent/segoeui.ttf"}, {"segoe-ui-symbol", "/"}},
         {"inter", "phosphor", "proggy-clean", "jetbrains-mono"}},
        {"a file that is no font",
         {{"segoe-ui", garbage.c_str()}},
         {"inter", "phosphor", "proggy-clean", "jetbrains-mono"}},
    };
    for (const Case& c : cases) {
        Context ctx;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        install_fonts_with(ctx.ctx, c.fallbacks);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
        for (float size : PROPORTIONAL_SIZES)
            EXPECT_EQ(sources(font(FontFamily::Proportional, size)), c.proportional)
                << c.what << " " << size;
        // URLs are monospace and carry every script: the same fallbacks.
        Names monospace{"jetbrains-mono", "proggy-clean", "inter"};
        monospace.insert(monospace.end(), c.proportional.begin() + 4, c.proportional.end());
        for (float size : MONOSPACE_SIZES)
            EXPECT_EQ(sources(font(FontFamily::Monospace, size)), monospace) << c.what;
        for (float size : PHOSPHOR_SIZES)
            EXPECT_EQ(sources(font(FontFamily::Phosphor, size)), Names{"phosphor"}) << c.what;
        if (&c == &cases[3]) ctx.build();  // a rejected file must not break the atlas
    }
    std::filesystem::remove(garbage);
    std::filesystem::remove(readable);
}

TEST(InstallFonts, LookupBySizeAndTheDefaultFont) {
    Context ctx;
    ImGui::SetCurrentContext(ctx.ctx);
    EXPECT_EQ(font(FontFamily::Proportional, 12), nullptr);  // nothing installed, no default yet
    install_fonts(ctx.ctx);
    const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    EXPECT_EQ(atlas->Fonts.Size, 16);
    for (const auto& [family, sizes] :
         {std::pair{FontFamily::Proportional, std::span<const float>(PROPORTIONAL_SIZES)},
          std::pair{FontFamily::Monospace, std::span<const float>(MONOSPACE_SIZES)},
          std::pair{FontFamily::Phosphor, std::span<const float>(PHOSPHOR_SIZES)}})
        for (float size : sizes) {
            ImFont* f = font(family, size);
            ASSERT_NE(f, nullptr);
            EXPECT_FALSE(sources(f).empty());
        }
    // An unbaked size gets the family's nearest baked one.
    EXPECT_EQ(font(FontFamily::Proportional, 12.4f), font(FontFamily::Proportional, 12.5f));
    EXPECT_EQ(font(FontFamily::Phosphor, 100), font(FontFamily::Phosphor, 30));
    EXPECT_EQ(ImGui::GetIO().FontDefault, font(FontFamily::Proportional, 12));
    EXPECT_EQ(text_style_font("Monospace"), font(FontFamily::Monospace, 12));
    EXPECT_EQ(text_style_font("Title"), font(FontFamily::Proportional, 22));
}

// Every character the UI draws must come from a font, never as the
// fallback glyph, with the system's fonts and without any (as under Wine,
// whose fonts folder has none); icons must come from the icon font even
// where Inter has a glyph of its own at the same code point.
TEST(InstallFonts, EveryCharacterTheUiDrawsIsBaked) {
    struct Case {
        const char* what;
        bool system_fonts;
    };
    for (const Case& c : {Case{"the system's fonts", true}, Case{"no system font", false}}) {
        SCOPED_TRACE(c.what);
        Context ctx;
        if (c.system_fonts)
            install_fonts(ctx.ctx);
        else
            install_fonts_with(ctx.ctx, {});
        ctx.build();
        EXPECT_LE(ctx.width, 4096);
        EXPECT_LE(ctx.height, 4096);

        const ImWchar symbols[] = {0x00B7, 0x2014, 0x2026, 0x25B2, 0x25BC, 0x25BE, 0x25CF,
                                   0x25CB, 0x26A0, 0xFFFD, 'A',    0x00E9, 0x2019};
        for (float size : PROPORTIONAL_SIZES) {
            ImFont* f = font(FontFamily::Proportional, size);
            EXPECT_EQ(f->FontSize, size);
            EXPECT_EQ(f->EllipsisChar, 0x2026) << size;
            for (ImWchar ch : symbols)
                EXPECT_NE(f->FindGlyphNoFallback(ch), nullptr) << std::hex << ch << " at " << size;
            for (char32_t ch : icons::CODEPOINTS)
                EXPECT_NE(f->FindGlyphNoFallback(static_cast<ImWchar>(ch)), nullptr)
                    << std::hex << int(ch);
            // Nothing of the Private Use Area beyond the icons in use.
            EXPECT_EQ(f->FindGlyphNoFallback(0xE000), nullptr);
        }
        for (float size : PHOSPHOR_SIZES)
            for (char32_t ch : icons::CODEPOINTS)
                EXPECT_NE(
                    font(FontFamily::Phosphor, size)->FindGlyphNoFallback(static_cast<ImWchar>(ch)),
                    nullptr);
        for (float size : MONOSPACE_SIZES)
            for (ImWchar ch : {ImWchar('0'), ImWchar(0x00E9), ImWchar(0x2026)})
                EXPECT_NE(font(FontFamily::Monospace, size)->FindGlyphNoFallback(ch), nullptr)
                    << std::hex << ch;

        for (float size : {16.f, 20.f}) {
            ImFont* text = font(FontFamily::Proportional, size);
            ImFont* icon = font(FontFamily::Phosphor, size);
            for (char32_t ch : icons::CODEPOINTS) {
                const ImFontGlyph* a = text->FindGlyphNoFallback(static_cast<ImWchar>(ch));
                const ImFontGlyph* b = icon->FindGlyphNoFallback(static_cast<ImWchar>(ch));
                ASSERT_TRUE(a && b);
                EXPECT_EQ(a->AdvanceX, b->AdvanceX) << std::hex << int(ch);
                EXPECT_EQ(a->X1 - a->X0, b->X1 - b->X0) << std::hex << int(ch);
                EXPECT_EQ(a->Y1 - a->Y0, b->Y1 - b->Y0) << std::hex << int(ch);
            }
        }
    }
}

// Characters beyond the base are baked when a text asks for them, each from
// the first font of the family that has it; a rebuild keeps every ImFont.
// Inter's own characters come on every system; the scripts come from the
// system's fonts, which Wine's fonts folder lacks (skipped there by name).
TEST(InstallFonts, GlyphsOnDemandComeFromTheFirstFontThatHasThem) {
    struct Case {
        const char* what;
        char32_t cp;
        bool needs_system_fonts;
    };
    const Case cases[] = {
        {"euro", 0x20AC, false},      {"trade mark", 0x2122, false}, {"arrow", 0x2192, false},
        {"numero", 0x2116, false},    {"rouble", 0x20BD, false},     {"omega", 0x03A9, false},
        {"zhe", 0x0416, false},       {"check", 0x2713, false},      {"heart", 0x2764, false},
        {"alef", 0x05D0, true},       {"arabic beh", 0x0628, true},  {"CJK one", 0x4E00, true},
        {"hiragana a", 0x3042, true}, {"hangul ga", 0xAC00, true},   {"smiling face", 0x263A, true},
    };
    const bool system = system_fonts_readable();
    Context ctx;
    install_fonts(ctx.ctx);
    ImFont* body = font(FontFamily::Proportional, 12);
    ImFont* mono = font(FontFamily::Monospace, 12);
    for (const Case& c : cases)
        EXPECT_EQ(body->FindGlyphNoFallback(static_cast<ImWchar>(c.cp)), nullptr) << c.what;
    std::vector<char32_t> wanted;
    for (const Case& c : cases) wanted.push_back(c.cp);
    EXPECT_TRUE(want_glyphs(wanted));
    EXPECT_FALSE(want_glyphs(wanted)) << "asked twice, decided once";
    EXPECT_TRUE(refresh_font_atlas(ctx.ctx));
    EXPECT_FALSE(refresh_font_atlas(ctx.ctx)) << "nothing new: no second rebuild";
    EXPECT_EQ(font(FontFamily::Proportional, 12), body);
    for (const Case& c : cases) {
        if (c.needs_system_fonts && !system) continue;
        // Each embedded text face supplies what the other lacks.
        EXPECT_NE(body->FindGlyphNoFallback(static_cast<ImWchar>(c.cp)), nullptr) << c.what;
        EXPECT_NE(mono->FindGlyphNoFallback(static_cast<ImWchar>(c.cp)), nullptr) << c.what;
    }
    if (system) {
        EXPECT_GT(sources(body).size(), 5u) << "a system font joined the family";
    }
    // A character no font has stays ImGui's missing glyph, and is not asked
    // for again; one beyond 16 bits is never asked for.
    EXPECT_FALSE(want_glyphs(std::vector<char32_t>{0x0FFFF, 0x1F600}));
    EXPECT_EQ(body->FindGlyphNoFallback(0xFFFF), nullptr);
    EXPECT_NE(body->FindGlyph(0xFFFF), nullptr);
    SKIP_WITHOUT_SYSTEM_FONTS() << "; the scripts were not checked";
}

// The atlas follows the display's scale: pixels baked at the scale,
// measured in points, so layout does not change.
TEST(InstallFonts, BakedAtTheDisplayScaleMeasuredInPoints) {
    Context ctx;
    ImGui::SetCurrentContext(ctx.ctx);
    install_fonts_with(ctx.ctx, {});
    ImFont* f = font(FontFamily::Proportional, 12);
    const ImVec2 at1 = f->CalcTextSizeA(12, FLT_MAX, 0, "Corvane \u2026");
    // The glyph's width in the texture's pixels.
    const auto texels = [&] {
        const ImFontGlyph* m = f->FindGlyphNoFallback('M');
        return (m->U1 - m->U0) * static_cast<float>(ImGui::GetIO().Fonts->TexWidth);
    };
    const float m1 = texels();
    ImGui::GetIO().DisplayFramebufferScale = ImVec2(2, 2);
    EXPECT_TRUE(refresh_font_atlas(ctx.ctx));
    EXPECT_EQ(font(FontFamily::Proportional, 12), f);
    EXPECT_FLOAT_EQ(f->FontSize, 12);
    const ImVec2 at2 = f->CalcTextSizeA(12, FLT_MAX, 0, "Corvane \u2026");
    EXPECT_NEAR(at2.x, at1.x, at1.x * 0.05f);
    EXPECT_FLOAT_EQ(at2.y, at1.y);
    EXPECT_NEAR(texels(), 2 * m1, 2.f) << "glyphs baked at twice the pixels";
    EXPECT_FALSE(refresh_font_atlas(ctx.ctx));
}

}  // namespace
}  // namespace corvane
