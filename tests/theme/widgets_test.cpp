/*
 * Renders the kit's widgets in harness frames and checks what they draw and report: sizes,
 * positions, fill and glyph colours, corner radii, hover, hold and click flags, tooltips and
 * clipping. The Widgets fixture shares one harness and font atlas across the suite and reapplies
 * the dark theme before each test. drive runs the frames that put the pointer away from, over or
 * pressing a widget, and keeps the draw output of the last frame. release lifts the button and
 * moves the pointer off, so the next drive starts idle. Expected colours come from the palette,
 * faded by the disabled alpha where a case draws inside a disabled region.
 */
#include "theme/widgets.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <functional>
#include <memory>
#include <string>

#include "draw_probe.h"
#include "support/harness.h"
#include "theme/color.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/theme.h"
#include "theme/widget_parts.h"

namespace corvane {
namespace {

using test::capture;
using test::Drawn;

constexpr ImU32 BLACK = IM_COL32(0, 0, 0, 255);
constexpr ImU32 WHITE = IM_COL32(255, 255, 255, 255);
// An off-screen pointer position where no widget can be hovered.
const ImVec2 FAR_AWAY(-1000, -1000);

ImU32 u32(Color32 c) { return to_imgui_u32(c); }
// What a colour becomes in a disabled region (ImGui's default DisabledAlpha).
ImU32 faded(Color32 c) {
    // Scales only the alpha byte by 0.6 and rounds, keeping RGB; an opaque colour's 255 becomes
    // 153.
    const auto alpha = static_cast<ImU32>(((u32(c) >> IM_COL32_A_SHIFT) & 0xFF) * 0.6f + 0.5f);
    return (u32(c) & ~IM_COL32_A_MASK) | (alpha << IM_COL32_A_SHIFT);
}

ImVec2 centre(const Response& r) {
    return ImVec2((r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2);
}
ImVec2 size(const Response& r) { return ImVec2(r.max.x - r.min.x, r.max.y - r.min.y); }
ImRect rect(const Response& r) { return ImRect(r.min, r.max); }

// Width of the text in the given family and size, with no width limit and no wrapping; widget
// sizes are checked against this measure.
float text_width(FontFamily family, float size, const std::string& text) {
    return font(family, size)->CalcTextSizeA(size, FLT_MAX, 0, text.c_str()).x;
}

bool tooltip_shown() {
    // The first tooltip window ImGui creates; Active holds only if it was submitted in the latest
    // frame.
    ImGuiWindow* w = ImGui::FindWindowByName("##Tooltip_00");
    return w && w->Active;
}

// One atlas for the whole suite: building it is the slow part.
class Widgets : public testing::Test {
  protected:
    // Fonts must be installed before the atlas is built; the harness display is 900 by 600.
    static void SetUpTestSuite() {
        harness_ = std::make_unique<test::Harness>(900.f, 600.f);
        install_fonts(harness_->context());
        harness_->build_fonts();
    }
    static void TearDownTestSuite() { harness_.reset(); }
    // The harness outlives each test, so the dark theme is reapplied to undo any change an earlier
    // test made.
    void SetUp() override {
        apply_theme(harness_->context(), false);
        pal_ = palette(false);
    }

    // Runs one frame with `body` in a full-screen window whose first item
    // sits at (8, 8); optionally in a disabled region.
    void frame(const std::function<void()>& body, bool disabled = false) {
        // The window is pinned at the origin and sized to the display; its default padding, which
        // the theme leaves alone, puts the first item at (8, 8).
        harness_->frame([&] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
            ImGui::Begin("widgets", nullptr,
                         ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
            // BeginDisabled and EndDisabled pair up inside the window, around the body only.
            if (disabled) ImGui::BeginDisabled();
            body();
            if (disabled) ImGui::EndDisabled();
            ImGui::End();
        });
    }

    // Away: nothing hovered; Over: hovering; Pressed: hovering with the left button down.
    enum class Pointer { Away, Over, Pressed };

    // Draws `widget` until the pointer state has taken effect; returns what
    // the last frame drew and reported.
    std::pair<Drawn, Response> drive(const std::function<Response()>& widget, Pointer pointer,
                                     bool disabled = false) {
        Response r;
        Drawn d;
        // Every frame overwrites d and r, so the returned pair always comes from the last frame
        // run.
        auto body = [&] { d = capture([&] { r = widget(); }); };
        // The first frame runs released and away; it also supplies the rect that centre(r) needs.
        harness_->mouse_button(false);
        harness_->move_mouse(FAR_AWAY);
        frame(body, disabled);
        if (pointer != Pointer::Away) {
            harness_->move_mouse(centre(r));
            // Two frames at the centre let the hover state take effect before anything is read.
            frame(body, disabled);
            frame(body, disabled);
        }
        if (pointer == Pointer::Pressed) {
            // The button is still down on return, so the caller runs release() before the next
            // drive.
            harness_->mouse_button(true);
            frame(body, disabled);
        }
        return {d, r};
    }

    void release() {
        harness_->mouse_button(false);
        harness_->move_mouse(FAR_AWAY);
        // An empty frame after lifting the button lets ImGui drop the hovered and active item.
        frame([] {});
    }

    // Shared by every test in the suite; created in SetUpTestSuite and destroyed in
    // TearDownTestSuite.
    static inline std::unique_ptr<test::Harness> harness_;
    Palette pal_{};
};

TEST_F(Widgets, TextButtonsKeepTheirLookInEveryState) {
    const std::string secondary_label = "Why this is a forensic tool";
    struct Case {
        const char* what;
        std::function<Response()> draw;
        ImVec2 size;
        ImU32 fill, outline, text;
        float radius;
    };
    const Palette& p = pal_;
    // The label at 12 plus 24 of padding, but never narrower than 118.
    const float secondary_w =
        std::max(118.f, text_width(FontFamily::Proportional, 12, secondary_label) + 24);
    // Each button's fill, outline and text must stay the same whether the pointer is away, over or
    // pressing. Primary and small buttons use accent for both fill and outline, with black text.
    const Case cases[] = {
        {"primary",
         [&] { return primary_button(p, icons::MAGNIFYING_GLASS, "SCAN COMPUTER"); },
         {220, 44},
         u32(p.accent),
         u32(p.accent),
         BLACK,
         8},
        {"secondary",
         [&] { return secondary_button(p, secondary_label); },
         {secondary_w, 28},
         u32(p.surface),
         u32(p.border),
         u32(p.accent),
         14},
        // The theme's minimum interactive height (28) is above the button's own 22.
        {"small",
         [&] { return small_button(p, "Close"); },
         {56, 28},
         u32(p.accent),
         u32(p.accent),
         BLACK,
         3},
    };
    for (const Case& c : cases)
        for (Pointer pointer : {Pointer::Away, Pointer::Over, Pointer::Pressed}) {
            SCOPED_TRACE(std::string(c.what) + " pointer " +
                         std::to_string(static_cast<int>(pointer)));
            auto [d, r] = drive(c.draw, pointer);
            // Each button is the window's only item, so it sits at (8, 8).
            EXPECT_EQ(r.min.x, 8);
            EXPECT_EQ(r.min.y, 8);
            EXPECT_NEAR(size(r).x, c.size.x, 0.01);
            EXPECT_EQ(size(r).y, c.size.y);
            // Hovered whenever the pointer is over the button, held only while pressing.
            EXPECT_EQ(r.hovered, pointer != Pointer::Away);
            EXPECT_EQ(r.held, pointer == Pointer::Pressed);
            ASSERT_TRUE(d.has_fill(c.fill));
            const ImRect fill = d.fill_bounds(c.fill);
            // The fill spans the button's width and reaches its bottom edge, each within a point.
            EXPECT_NEAR(fill.Min.x, r.min.x, 1);
            EXPECT_NEAR(fill.Max.x, r.max.x, 1);
            EXPECT_NEAR(fill.Max.y, r.max.y, 1);
            EXPECT_NEAR(d.corner_radius(c.fill, rect(r)), c.radius, 1.2);
            EXPECT_GT(d.glyphs(c.outline), 0) << "1-point outline";
            EXPECT_GT(d.glyphs(c.text), 0) << "text";
            // Text centred in the button.
            const ImRect text = d.glyph_bounds(c.text);
            EXPECT_NEAR((text.Min.x + text.Max.x) / 2, centre(r).x, 3);
            // Lifts the button so the next pointer state starts idle.
            release();
        }
}

TEST_F(Widgets, PrimaryButtonIsOneRunOfGlyphSpacesAndLabel) {
    auto [d, r] = drive([&] { return primary_button(pal_, icons::ARROW_CLOCKWISE, "RESCAN"); },
                        Pointer::Away);
    // The glyph at 20 and six letters at 15; the spaces draw nothing.
    EXPECT_EQ(d.glyphs(BLACK), 7);
    // The icon measured in the icon font at 20, plus two spaces and the label at 15, laid out as
    // one line.
    const float run = text_width(FontFamily::Phosphor, 20, icons::ARROW_CLOCKWISE) +
                      text_width(FontFamily::Proportional, 15, "  RESCAN");
    const ImRect ink = d.glyph_bounds(BLACK);
    EXPECT_NEAR(ink.Max.x - ink.Min.x, run, 3);
}

TEST_F(Widgets, PlainButtonFollowsTheInteractionState) {
    const Palette& p = pal_;
    struct Case {
        Pointer pointer;
        std::optional<ImU32> fill;
        ImU32 outline;
    };
    // Idle draws no fill; hover fills with border and strengthens the outline; pressing fills with
    // accent_wash and outlines in accent.
    const Case cases[] = {
        {Pointer::Away, std::nullopt, u32(p.border)},
        {Pointer::Over, u32(p.border), u32(p.border_strong)},
        {Pointer::Pressed, u32(p.accent_wash), u32(p.accent)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pointer));
        auto [d, r] = drive([&] { return button(p, "Clear"); }, c.pointer);
        EXPECT_EQ(size(r).y, 28);
        // The label at 13 plus 24, with no minimum width reached here.
        EXPECT_NEAR(size(r).x, text_width(FontFamily::Proportional, 13, "Clear") + 24, 0.01);
        if (c.fill) {
            ASSERT_TRUE(d.has_fill(*c.fill));
            EXPECT_NEAR(d.corner_radius(*c.fill, rect(r)), 3, 1.2);
        } else {
            EXPECT_TRUE(d.solid.empty()) << "idle: no fill at all";
        }
        EXPECT_GT(d.glyphs(c.outline), 0);
        // Five text glyphs, one per letter of Clear, in every state.
        EXPECT_EQ(d.glyphs(u32(p.text)), 5);
        release();
    }
}

TEST_F(Widgets, IconToggleButtonShowsOnlyItsGlyphAndATooltip) {
    const Palette& p = pal_;
    auto draw = [&] { return icon_toggle_button(p, icons::SUN, "Switch to light theme"); };
    for (Pointer pointer : {Pointer::Away, Pointer::Over, Pointer::Pressed}) {
        auto [d, r] = drive(draw, pointer);
        EXPECT_EQ(size(r).y, 28);
        // At least 28 wide, even when the glyph at 16 plus 24 is narrower.
        EXPECT_NEAR(size(r).x,
                    std::max(28.f, text_width(FontFamily::Phosphor, 16, icons::SUN) + 24), 0.01);
        EXPECT_TRUE(d.solid.empty()) << "no fill, no outline";
        EXPECT_EQ(d.glyphs(u32(p.text)), 1);
        // The tooltip shows while hovering but not while pressing.
        EXPECT_EQ(tooltip_shown(), pointer == Pointer::Over);
        release();
    }
    // Inside a disabled region the pointer neither hovers nor raises the tooltip, and the glyph
    // draws at the faded alpha.
    auto [d, r] = drive(draw, Pointer::Over, /*disabled=*/true);
    EXPECT_FALSE(r.hovered);
    EXPECT_FALSE(tooltip_shown()) << "no hover text on a disabled button";
    EXPECT_EQ(d.glyphs(faded(p.text)), 1);
}

TEST_F(Widgets, EmptyDefaultTextsDrawNothingAndNeverCrash) {
    // A default string_view has a null data pointer, which ImGui would read
    // as a NUL-terminated text.
    const std::string_view none;
    // The test passes if nothing crashes; only text_size's result is checked.
    frame([&] {
        section_label(pal_, none);
        styled_label(TextPart{});
        // A default part ahead of a real one, so the run has to step past an empty part.
        const TextPart run[] = {TextPart{}, TextPart{"x", FontFamily::Proportional, 12, {}}};
        draw_run(ImGui::GetWindowDrawList(), ImVec2(8, 8), run);
    });
    EXPECT_EQ(text_size(font(FontFamily::Proportional, 12), 12, none).x, 0.f);
}

TEST_F(Widgets, ButtonsReportAClickOnRelease) {
    Response r;
    auto body = [&] { r = small_button(pal_, "Cancel"); };
    // One frame first, to learn where the button is.
    frame(body);
    bool clicked = false;
    harness_->move_mouse(centre(r));
    // Up, down, up: r.clicked must stay false on the first two frames and turn true on the third,
    // when the button is released over it; the final check proves it turned true at all.
    for (bool down : {false, true, false}) {
        harness_->mouse_button(down);
        frame(body);
        clicked = clicked || r.clicked;
        EXPECT_EQ(r.clicked, clicked && !down) << "reported on release";
    }
    EXPECT_TRUE(clicked);
    release();
}

// One sidebar case. Pointers to Palette members name the expected colours, an empty fill means no
// background, and a null label means the label is not drawn.
struct NavCase {
    const char* what;
    bool selected, enabled, pointer_over, expanded;
    std::optional<Color32 Palette::*> fill;  // none: no background
    Color32 Palette::*glyph;
    Color32 Palette::*label;
};

TEST_F(Widgets, SidebarNavItemColoursByState) {
    const NavCase cases[] = {
        {"idle", false, true, false, true, std::nullopt, &Palette::text, &Palette::text},
        {"hovered", false, true, true, true, &Palette::surface, &Palette::text, &Palette::text},
        {"selected", true, true, false, true, &Palette::accent_wash, &Palette::accent,
         &Palette::text},
        {"selected and hovered", true, true, true, true, &Palette::accent_wash, &Palette::accent,
         &Palette::text},
        {"disabled", false, false, true, true, std::nullopt, &Palette::text_faint,
         &Palette::text_faint},
        {"selected, disabled", true, false, false, true, &Palette::accent_wash, &Palette::accent,
         &Palette::text},
        {"collapsed, hovered", false, true, true, false, &Palette::surface, &Palette::text,
         nullptr},
        {"collapsed, selected", true, true, false, false, &Palette::accent_wash, &Palette::accent,
         nullptr},
    };
    const Palette& p = pal_;
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Disabled cases expect every colour at the faded alpha.
        auto color = [&](Color32 Palette::*m) { return c.enabled ? u32(p.*m) : faded(p.*m); };
        auto [d, r] = drive(
            [&] {
                return sidebar_nav_item(p, icons::FOLDER, "BOOKMARKS", c.selected, std::nullopt,
                                        c.expanded);
            },
            c.pointer_over ? Pointer::Over : Pointer::Away, !c.enabled);
        // 176 wide when expanded, 40 when collapsed, always 40 high.
        EXPECT_EQ(size(r).x, c.expanded ? 176 : 40);
        EXPECT_EQ(size(r).y, 40);
        EXPECT_EQ(r.hovered, c.pointer_over && c.enabled);

        // Of the two possible background colours, only the case's own may be drawn, full width
        // with rounding 6.
        for (Color32 Palette::*m : {&Palette::surface, &Palette::accent_wash}) {
            const bool want = c.fill && *c.fill == m;
            ASSERT_EQ(d.has_fill(color(m)), want);
            if (want) {
                const ImRect f = d.fill_bounds(color(m));
                EXPECT_NEAR(f.GetWidth(), size(r).x, 1.5);
                EXPECT_NEAR(d.corner_radius(color(m), rect(r)), 6, 1.2);
            }
        }
        // The selection bar: the left 2 points, full height, square corners.
        ASSERT_EQ(d.has_fill(color(&Palette::accent)), c.selected);
        if (c.selected) {
            const ImRect bar = d.fill_bounds(color(&Palette::accent));
            EXPECT_NEAR(bar.Min.x, r.min.x, 0.6);
            EXPECT_NEAR(bar.Max.x, r.min.x + 2, 0.6);
            EXPECT_NEAR(bar.GetHeight(), 40, 1.2);
            // Square corners: the measured radius stays under one point.
            EXPECT_LT(d.corner_radius(color(&Palette::accent), rect(r)), 1);
        }
        // Glyph centred at 20 from the left (expanded) or in the middle.
        const ImU32 glyph_col = color(c.glyph);
        // BOOKMARKS has nine letters; a collapsed item draws none of them.
        const int label_glyphs = c.label ? 9 : 0;
        // When label and glyph share a colour, that colour's count and bounds include the label,
        // so the centring check is skipped. Idle, for example: one glyph plus nine letters gives
        // 10.
        const bool glyph_shares_label_colour = c.label && p.*c.label == p.*c.glyph;
        EXPECT_EQ(d.glyphs(glyph_col), 1 + (glyph_shares_label_colour ? label_glyphs : 0));
        if (!glyph_shares_label_colour) {
            const ImRect g = d.glyph_bounds(glyph_col);
            EXPECT_NEAR((g.Min.x + g.Max.x) / 2, c.expanded ? r.min.x + 20 : centre(r).x, 2.5);
            EXPECT_NEAR((g.Min.y + g.Max.y) / 2, centre(r).y, 2.5);
        }
        if (c.label) {
            EXPECT_EQ(d.glyphs(color(c.label)), label_glyphs + (glyph_shares_label_colour ? 1 : 0));
        } else {
            // Collapsed, the icon is the only glyph drawn in either text or accent.
            EXPECT_EQ(d.glyphs(color(&Palette::text)) + d.glyphs(color(&Palette::accent)), 1)
                << "glyph only";
        }
        // Hover text only on the collapsed, enabled item.
        EXPECT_EQ(tooltip_shown(), !c.expanded && c.pointer_over && c.enabled);
    }
}

TEST_F(Widgets, SidebarNavItemLabelSitsAt44) {
    // Selected, so the glyph draws in accent and the text-coloured ink is the label alone.
    auto [d, r] = drive(
        [&] { return sidebar_nav_item(pal_, icons::GEAR, "EXTENSIONS", true, std::nullopt, true); },
        Pointer::Away);
    const ImRect label = d.glyph_bounds(u32(pal_.text));
    const ImFontGlyph* e = font(FontFamily::Proportional, 13)->FindGlyph('E');
    // The label's pen starts 44 from the item's left edge, and its first ink sits one left bearing
    // of E at 13 further on.
    EXPECT_NEAR(label.Min.x, r.min.x + 44 + e->X0, 1);
    EXPECT_NEAR((label.Min.y + label.Max.y) / 2, centre(r).y, 2.5);
}

TEST_F(Widgets, SidebarNavItemCountPill) {
    struct Case {
        std::optional<std::uint32_t> count;
        bool expanded;
        int digits;  // 0: no pill
    };
    // No count and zero draw no pill; one and two digits draw that many glyphs; 100 and 4000000
    // both draw three, so the text never exceeds three glyphs.
    const Case cases[] = {
        {std::nullopt, true, 0}, {0u, true, 0},       {7u, true, 1},   {99u, true, 2},
        {100u, true, 3},         {4000000u, true, 3}, {99u, false, 2}, {100u, false, 3},
    };
    const ImU32 red = u32(pal_.red);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count.value_or(12345)) +
                     (c.expanded ? " expanded" : " collapsed"));
        auto [d, r] = drive(
            [&] {
                return sidebar_nav_item(pal_, icons::EXPORT, "DOWNLOADS", false, c.count,
                                        c.expanded);
            },
            Pointer::Away);
        EXPECT_EQ(d.glyphs(WHITE), c.digits);
        ASSERT_EQ(d.has_fill(red), c.digits > 0);
        if (!c.digits) continue;
        const ImRect pill = d.fill_bounds(red);
        // Expanded, the pill is centred 16 in from the right edge at mid-height; collapsed, it is
        // centred 8 in from the top-right corner.
        const ImVec2 want =
            c.expanded ? ImVec2(r.max.x - 16, centre(r).y) : ImVec2(r.max.x - 8, r.min.y + 8);
        EXPECT_NEAR((pill.Min.x + pill.Max.x) / 2, want.x, 0.6);
        EXPECT_NEAR((pill.Min.y + pill.Max.y) / 2, want.y, 0.6);
        // The pill is 20 by 14 whatever the digit count; collapsed, a width of 20 centred at max.x
        // - 8 reaches max.x + 2.
        EXPECT_NEAR(pill.GetWidth(), 20, 1.2);
        EXPECT_NEAR(pill.GetHeight(), 14, 1.2);
        const ImRect digits = d.glyph_bounds(WHITE);
        EXPECT_NEAR((digits.Min.x + digits.Max.x) / 2, want.x, 1.5);
        // Everything is clipped to the item: the collapsed pill reaches 2
        // beyond the right edge and is cut there.
        bool clipped_to_item = false;
        // Passes if any recorded clip rect equals the item's rect exactly.
        for (const ImVec4& clip : d.clip_rects)
            clipped_to_item |=
                clip.x == r.min.x && clip.y == r.min.y && clip.z == r.max.x && clip.w == r.max.y;
        EXPECT_TRUE(clipped_to_item);
    }
}

TEST_F(Widgets, StatusDotSectionLabelAndWordmark) {
    const Palette& p = pal_;
    const Color32 amber = p.amber;
    Drawn dot, section, mark;
    ImRect dot_rect, section_rect, next_rect, mark_rect;
    // All four items go into one frame so their rects stack in order, and last_item_rect is read
    // right after each one.
    frame([&] {
        dot = capture([&] { status_dot(amber); });
        dot_rect = test::last_item_rect();
        section = capture([&] { section_label(p, "TIME RANGE"); });
        section_rect = test::last_item_rect();
        // A dummy after the label exposes the vertical gap the label leaves below itself.
        ImGui::Dummy(ImVec2(10, 10));
        next_rect = test::last_item_rect();
        mark = capture([&] { brand_header(p, 22, 30); });
        mark_rect = test::last_item_rect();
    });

    // A 12 by 12 item with a 10-wide circle centred in it.
    EXPECT_EQ(dot_rect.GetWidth(), 12);
    EXPECT_EQ(dot_rect.GetHeight(), 12);
    const ImRect circle = dot.fill_bounds(u32(amber));
    EXPECT_NEAR(circle.GetWidth(), 10, 1.2);
    EXPECT_NEAR((circle.Min.x + circle.Max.x) / 2, dot_rect.GetCenter().x, 0.3);
    EXPECT_NEAR((circle.Min.y + circle.Max.y) / 2, dot_rect.GetCenter().y, 0.3);

    // Nine accent glyphs, one per letter of TIME RANGE; the space draws nothing.
    EXPECT_EQ(section.glyphs(u32(p.accent)), 9);
    EXPECT_EQ(section_rect.GetHeight(), 11);
    EXPECT_EQ(next_rect.Min.y - section_rect.Max.y, 4 + 4)
        << "item spacing, then the label's own gap";

    // "CORVANE" starts 8 after the glyph's box; " RARUVIZIZ" right after it.
    const ImFont* text_font = font(FontFamily::Proportional, 22);
    // brand_header(p, 22, 30) draws the words at 22 and the glyph at 30.
    const float glyph_w = text_width(FontFamily::Phosphor, 30, icons::MAGNIFYING_GLASS);
    const float corvane_w = text_width(FontFamily::Proportional, 22, "CORVANE");
    const float space_w = text_width(FontFamily::Proportional, 22, " ");
    // Accent holds the glyph and the seven letters of the first word; text colour holds the nine
    // letters of the second.
    EXPECT_EQ(mark.glyphs(u32(p.accent)), 1 + 7);
    EXPECT_EQ(mark.glyphs(u32(p.text)), 9);
    const ImRect second = mark.glyph_bounds(u32(p.text));
    const float r_x0 = text_font->FindGlyph('R')->X0;
    // The second word's first ink: glyph box + 8 + first word + one space + R's left bearing.
    EXPECT_NEAR(second.Min.x, mark_rect.Min.x + glyph_w + 8 + corvane_w + space_w + r_x0, 1.0);
    // Total width: the glyph, the gap of 8, the first word, then the second word measured with its
    // leading space.
    EXPECT_NEAR(mark_rect.GetWidth(),
                glyph_w + 8 + corvane_w + text_width(FontFamily::Proportional, 22, " RARUVIZIZ"),
                0.5);
    EXPECT_EQ(mark_rect.GetHeight(), 30) << "the glyph's row; the words are centred on it";
}

TEST_F(Widgets, StatusDotPaintsNothingWhenClippedAway) {
    Drawn d;
    frame([&] {
        // 5000 points down, far below the 600-high display, so the dot falls outside the clip
        // rect.
        ImGui::SetCursorPosY(5000);
        d = capture([&] { status_dot(pal_.green); });
    });
    // A clipped dot adds no fill at all.
    EXPECT_TRUE(d.solid.empty());
}

}  // namespace
}  // namespace corvane
