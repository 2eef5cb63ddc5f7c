/*
 * Checks that apply_theme writes the palette into an ImGui style, and that the result depends only
 * on the theme flag. It also covers the widget visuals, the text styles and the stored theme
 * choice. style_difference walks two styles field by field and colour by colour and names the
 * first mismatch, which lets tests assert that whole styles are equal. Each test owns its ImGui
 * context through Context, but every read goes through ImGui::GetStyle and so sees whichever
 * context is current. The theme choice tests fill a KeyValueStorage's values map directly and read
 * it back.
 */
#include "theme/theme.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

#include "platform/key_value_storage.h"
#include "theme/color.h"
#include "theme/visuals.h"

namespace corvane {
namespace {

// Every field of ImGuiStyle 1.86, so a round trip is checked whole.
std::string style_difference(const ImGuiStyle& a, const ImGuiStyle& b) {
// Negated == works for any field with operator==; on a mismatch the field's name is returned as
// the difference.
#define SAME(f) \
    if (!(a.f == b.f)) return #f;
// ImVec2 fields are compared one component at a time.
#define SAME2(f) \
    if (a.f.x != b.f.x || a.f.y != b.f.y) return #f;
    // clang-format off
    SAME(Alpha) SAME(DisabledAlpha) SAME2(WindowPadding) SAME(WindowRounding) SAME(WindowBorderSize)
    SAME2(WindowMinSize) SAME2(WindowTitleAlign) SAME(WindowMenuButtonPosition) SAME(ChildRounding)
    SAME(ChildBorderSize) SAME(PopupRounding) SAME(PopupBorderSize) SAME2(FramePadding)
    SAME(FrameRounding) SAME(FrameBorderSize) SAME2(ItemSpacing) SAME2(ItemInnerSpacing)
    SAME2(CellPadding) SAME2(TouchExtraPadding) SAME(IndentSpacing) SAME(ColumnsMinSpacing)
    SAME(ScrollbarSize) SAME(ScrollbarRounding) SAME(GrabMinSize) SAME(GrabRounding)
    SAME(LogSliderDeadzone) SAME(TabRounding) SAME(TabBorderSize) SAME(TabMinWidthForCloseButton)
    SAME(ColorButtonPosition) SAME2(ButtonTextAlign) SAME2(SelectableTextAlign)
    SAME2(DisplayWindowPadding) SAME2(DisplaySafeAreaPadding) SAME(MouseCursorScale)
    SAME(AntiAliasedLines) SAME(AntiAliasedLinesUseTex) SAME(AntiAliasedFill)
    SAME(CurveTessellationTol) SAME(CircleTessellationMaxError)
    // clang-format on
#undef SAME
#undef SAME2
                                                        for (int i = 0; i < ImGuiCol_COUNT; ++i) {
        // Colours are reached only after every scalar field matches, and the first differing slot
        // is reported under ImGui's name for it.
        const ImVec4 &x = a.Colors[i], &y = b.Colors[i];
        if (x.x != y.x || x.y != y.y || x.z != y.z || x.w != y.w)
            return ImGui::GetStyleColorName(i);
    }
    // Empty means the styles match in every listed field and every colour.
    return "";
}

// Owns one ImGui context for the length of a test and destroys it at scope exit.
struct Context {
    ImGuiContext* ctx = ImGui::CreateContext();
    ~Context() { ImGui::DestroyContext(ctx); }
    // Reads the current context's style, which need not be ctx's; with two Contexts alive, the
    // caller must first make the right one current.
    ImGuiStyle& style() { return ImGui::GetStyle(); }
};

// Packs the current context's slot so it compares exactly against to_imgui_u32 of a palette
// colour.
ImU32 slot(ImGuiCol col) { return ImGui::ColorConvertFloat4ToU32(ImGui::GetStyle().Colors[col]); }

TEST(ApplyTheme, WritesTheThemeColours) {
    Context c;
    for (bool light : {false, true}) {
        // Both themes go into the same context in turn, so the light pass also shows that no value
        // from the dark pass is left in these slots.
        apply_theme(c.ctx, light);
        const Palette p = palette(light);
        // Slots the theme must fill, with the palette colour each expects; Button expects
        // Color32{}, a transparent fill.
        const struct {
            ImGuiCol col;
            Color32 want;
        } cases[] = {
            {ImGuiCol_Text, p.text},
            {ImGuiCol_TextDisabled, p.text_muted},
            {ImGuiCol_WindowBg, p.surface},
            {ImGuiCol_PopupBg, p.surface},
            {ImGuiCol_Border, p.border},
            {ImGuiCol_FrameBg, p.bg},
            {ImGuiCol_TableRowBgAlt, p.panel},
            {ImGuiCol_TextSelectedBg, p.accent_wash},
            {ImGuiCol_Header, p.accent_wash},
            {ImGuiCol_NavHighlight, p.accent},
            {ImGuiCol_Button, Color32{}},
            {ImGuiCol_ButtonHovered, p.border},
            {ImGuiCol_ButtonActive, p.accent_wash},
            {ImGuiCol_CheckMark, p.text},
            {ImGuiCol_Separator, p.border},
        };
        for (const auto& k : cases)
            EXPECT_EQ(slot(k.col), to_imgui_u32(k.want))
                << ImGui::GetStyleColorName(k.col) << " light=" << light;
    }
}

TEST(ApplyTheme, WritesShapesAndSpacing) {
    Context c;
    // Captured before apply_theme, so the check below compares against ImGui's default.
    const ImVec2 window_padding = c.style().WindowPadding;
    apply_theme(c.ctx, false);
    const ImGuiStyle& s = c.style();
    // These numbers equal the palette's radius and space values: rounding 6 and 3, spacing 8 and
    // 4, padding 12 and 4, indent 16.
    EXPECT_EQ(s.WindowRounding, 6);
    EXPECT_EQ(s.WindowBorderSize, 1);
    EXPECT_EQ(s.PopupRounding, 6);
    EXPECT_EQ(s.FrameRounding, 3);
    EXPECT_EQ(s.FrameBorderSize, 1);
    EXPECT_EQ(s.ItemSpacing.x, 8);
    EXPECT_EQ(s.ItemSpacing.y, 4);
    EXPECT_EQ(s.FramePadding.x, 12);
    EXPECT_EQ(s.FramePadding.y, 4);
    EXPECT_EQ(s.IndentSpacing, 16);
    // The inner margin of windows is not the theme's to change.
    EXPECT_EQ(s.WindowPadding.x, window_padding.x);
    EXPECT_EQ(s.WindowPadding.y, window_padding.y);
}

TEST(ApplyTheme, SameFlagTwiceAndSwitchingBackGiveTheSameStyle) {
    Context c;
    apply_theme(c.ctx, false);
    const ImGuiStyle dark = c.style();
    // Applying the same flag a second time must not change anything.
    apply_theme(c.ctx, false);
    EXPECT_EQ(style_difference(c.style(), dark), "");

    apply_theme(c.ctx, true);
    const ImGuiStyle light = c.style();
    // The themes must differ somewhere, or the equalities after switching would prove nothing.
    EXPECT_NE(style_difference(light, dark), "");
    apply_theme(c.ctx, false);
    EXPECT_EQ(style_difference(c.style(), dark), "");
    apply_theme(c.ctx, true);
    EXPECT_EQ(style_difference(c.style(), light), "");
}

// Whatever the toolkit's theme was before, the kit's theme looks the same:
// no colour of ImGui's own light or dark style survives.
TEST(ApplyTheme, DoesNotDependOnTheToolkitThemeBefore) {
    // Two contexts, each first given one of ImGui's stock styles and then the same light theme.
    Context from_dark, from_light;
    // StyleColorsDark and style() act on the current context, so each context is made current
    // before it is styled and read.
    ImGui::SetCurrentContext(from_dark.ctx);
    ImGui::StyleColorsDark();
    apply_theme(from_dark.ctx, true);
    const ImGuiStyle a = from_dark.style();
    ImGui::SetCurrentContext(from_light.ctx);
    ImGui::StyleColorsLight();
    apply_theme(from_light.ctx, true);
    const ImGuiStyle b = from_light.style();
    // The window-switcher and modal dimming colours have no counterpart in
    // the theme and stay the toolkit's.
    ImGuiStyle b_adjusted = b;
    // Copies those three slots from a into the copy of b, so that only slots the theme owns are
    // compared.
    for (ImGuiCol col :
         {ImGuiCol_NavWindowingHighlight, ImGuiCol_NavWindowingDimBg, ImGuiCol_ModalWindowDimBg})
        b_adjusted.Colors[col] = a.Colors[col];
    EXPECT_EQ(style_difference(a, b_adjusted), "");
}

TEST(WidgetVisuals, FiveStates) {
    // Visuals are checked against the dark palette only.
    const Palette p = palette(false);
    const Color32 none{};
    struct Case {
        WidgetState state;
        WidgetVisuals want;
    };
    // Expected values are positional, in WidgetVisuals' member order: a leading number that is 0
    // only for NonInteractive, two width-and-colour pairs, two fills, then 0. Inactive's fills are
    // transparent.
    const Case cases[] = {
        {WidgetState::NonInteractive, {0, {1, p.border}, {1, p.text_muted}, p.panel, p.panel, 0}},
        {WidgetState::Inactive, {3, {1, p.border}, {1, p.text}, none, none, 0}},
        {WidgetState::Hovered, {3, {1, p.border_strong}, {1, p.text}, p.border, p.border, 0}},
        {WidgetState::Active, {3, {1, p.accent}, {1, p.accent}, p.accent_wash, p.accent_wash, 0}},
        {WidgetState::Open, {3, {1, p.border_strong}, {1, p.text}, p.surface, p.surface, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(widget_visuals(p, c.state), c.want) << static_cast<int>(c.state);
}

TEST(TextStyles, ExactlyTheEightStyles) {
    struct Case {
        const char* name;
        float size;
        FontFamily family;
    };
    const Case cases[] = {
        {"Small", 11, FontFamily::Proportional},   {"Body", 12, FontFamily::Proportional},
        {"Monospace", 12, FontFamily::Monospace},  {"Button", 13, FontFamily::Proportional},
        {"Heading", 17, FontFamily::Proportional}, {"Caption", 11, FontFamily::Proportional},
        {"Section", 15, FontFamily::Proportional}, {"Title", 22, FontFamily::Proportional},
    };
    // Equal sizes mean no style exists beyond the eight looked up here.
    ASSERT_EQ(TEXT_STYLES.size(), std::size(cases));
    for (const Case& c : cases) {
        const auto s = text_style(c.name);
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->size, c.size) << c.name;
        EXPECT_EQ(s->family, c.family) << c.name;
    }
    // Lookup is by exact name: a lowercase form of a real name fails, and so does an unknown name.
    EXPECT_FALSE(text_style("caption"));
    EXPECT_FALSE(text_style("Tiny"));
}

TEST(ThemeChoice, LoadsLightOnlyForExactlyLight) {
    // No storage at all reads as the dark theme.
    EXPECT_FALSE(load_theme_choice(nullptr));
    struct Case {
        const char* stored;  // nullptr: no entry
        bool light;
    };
    // Only the exact text light selects the light theme; a case change, surrounding spaces or a
    // missing entry all give dark.
    const Case cases[] = {
        {nullptr, false}, {"light", true},   {"dark", false},   {"Light", false},
        {"LIGHT", false}, {" light", false}, {"light ", false}, {"", false},
    };
    for (const Case& c : cases) {
        KeyValueStorage storage;
        // A light value under another key must not count, so only the theme's own key is read.
        storage.values["other"] = "light";
        if (c.stored) storage.values["corvane_theme"] = c.stored;
        EXPECT_EQ(load_theme_choice(&storage), c.light) << (c.stored ? c.stored : "(none)");
    }
}

TEST(ThemeChoice, SaveReplacesAndRoundTrips) {
    KeyValueStorage storage;
    // Starts from an unrelated value to show that saving overwrites an existing entry.
    storage.values["corvane_theme"] = "something else";
    save_theme_choice(&storage, true);
    EXPECT_EQ(storage.values.at("corvane_theme"), "light");
    EXPECT_TRUE(load_theme_choice(&storage));
    save_theme_choice(&storage, false);
    EXPECT_EQ(storage.values.at("corvane_theme"), "dark");
    EXPECT_FALSE(load_theme_choice(&storage));
    // After two saves exactly one entry exists, so saving writes no other keys.
    EXPECT_EQ(storage.values.size(), 1u);
    save_theme_choice(nullptr, true);  // no storage: nothing to do, no crash
}

}  // namespace
}  // namespace corvane
