// The table views on the headless harness, with the kit's fonts and theme:
// header clicks, shading by list position, only the rows in view drawn,
// the width rules (link clicks reaching the opener: table_view_posix_test).
#include "main/tables/table_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <numeric>
#include <set>

#include "main/model/sort.h"
#include "main/tables/table_layout.h"
#include "model/sort_keys.h"
#include "support/profile_test.h"
#include "table_view_fixture.h"
#include "theme/color.h"

namespace corvane {
namespace {

// 1.x: every sortable header of every table: the first click takes the
// column's first-click direction, the second flips it; the frame of the
// click still draws the old order, which changes at the end of that frame.
TEST_F(TableView, HeaderClicksSortWithFirstClickDirections) {
    const struct {
        Tab tab;
        int columns;
    } tables[] = {
        {Tab::History, 6}, {Tab::Bookmarks, 6}, {Tab::Downloads, 7}, {Tab::Extensions, 6}};
    const std::set<SortKey> descending_first = {keys::HistoryWhen,   keys::HistoryVisits,
                                                keys::BookmarkAdded, keys::DownloadStarted,
                                                keys::DownloadSize,  keys::ExtensionInstalled};
    int key = 0;
    for (const auto& t : tables) {
        app.tab = t.tab;
        frame();
        for (int c = 0; c < t.columns; ++c, ++key) {
            const SortKey want = keys::ALL[key];
            // Click another column first so that `c` is not the sorted one.
            const int other = c == 0 ? 1 : 0;
            click(header_point(other));
            ASSERT_NE(sort_state(app, t.tab).key, want);
            click(header_point(c));
            EXPECT_EQ(sort_state(app, t.tab).key, want) << key;
            EXPECT_EQ(sort_state(app, t.tab).descending, descending_first.contains(want)) << key;
            click(header_point(c));
            EXPECT_EQ(sort_state(app, t.tab).key, want) << key;
            EXPECT_EQ(sort_state(app, t.tab).descending, !descending_first.contains(want)) << key;
        }
    }
    EXPECT_EQ(key, 25);
}

TEST_F(TableView, ClickResortsAfterTheFrameDrewTheOldOrder) {
    fill_history(30);
    frame();
    const std::vector<std::size_t> newest_first = app.filtered_history;
    EXPECT_EQ(app.history[newest_first[0]].when, app.history[29].when);

    // Press on BROWSER, then release: the release frame reports the click.
    std::vector<std::size_t> drawn_with, after;
    h.move_mouse(header_point(1));
    frame();
    h.mouse_button(true);
    frame();
    h.mouse_button(false);
    h.frame([&] {
        drawn_with = app.filtered_history;
        draw();
        after = app.filtered_history;
    });
    EXPECT_EQ(drawn_with, newest_first) << "the click's frame draws the old order";
    EXPECT_EQ(sort_state(app, Tab::History), (SortState{keys::HistoryBrowser, false}));
    // Chrome first; within a browser the previous order (newest first) holds.
    ASSERT_EQ(after.size(), 30u);
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(app.history[after[i]].browser, "Chrome");
        if (i > 0) EXPECT_GT(app.history[after[i - 1]].when, app.history[after[i]].when);
    }
    EXPECT_EQ(app.history[after[15]].browser, "Edge");
}

// 1.10: the plain header and secondary clicks change nothing.
TEST_F(TableView, PlainHeaderAndSecondaryClicksIgnored) {
    app.tab = Tab::Extensions;
    for (int i = 0; i < 3; ++i)
        app.extensions.push_back(
            {"B", "P", std::to_string(i), "n" + std::to_string(3 - i), "1", "", {}, i == 1});
    app.filtered_extensions = {0, 1, 2};
    sort_all_tables(app);
    frame();
    const SortState before = sort_state(app, Tab::Extensions);
    const std::vector<std::size_t> order = app.filtered_extensions;
    click(header_point(6));
    EXPECT_EQ(sort_state(app, Tab::Extensions), before) << "DESCRIPTION / ID";
    click(header_point(0), 1);
    click(header_point(3), 1);
    EXPECT_EQ(sort_state(app, Tab::Extensions), before) << "secondary clicks";
    EXPECT_EQ(app.filtered_extensions, order);
}

// The row positions whose background was filled with the shading colour in
// the last frame, and the positions that were visible at all.
struct Shading {
    std::set<std::size_t> shaded, visible;
};
Shading read_shading(ImU32 shade) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    const TableDrawStats& s = last_table_draw();
    ImGuiTable* t = nullptr;
    for (int n = 0; n < g.Tables.GetMapSize(); ++n)
        if (ImGuiTable* x = g.Tables.TryGetMapData(n))
            if (x->LastFrameActive == g.FrameCount) t = x;
    // The body starts below the 22-point header row.
    const ImRect clip(ImVec2(t->BgClipRect.Min.x,
                             std::max(t->BgClipRect.Min.y, t->OuterRect.Min.y + HEADER_HEIGHT)),
                      t->BgClipRect.Max);
    Shading out;
    for (std::size_t k = s.first; k < s.end; ++k) {
        const float top = s.first_row_top + static_cast<float>(k - s.first) * s.pitch;
        if (top + s.pitch >= clip.Min.y && top <= clip.Max.y) out.visible.insert(k);
    }
    const ImDrawData* dd = ImGui::GetDrawData();
    for (int l = 0; l < dd->CmdListsCount; ++l) {
        const ImVector<ImDrawVert>& v = dd->CmdLists[l]->VtxBuffer;
        for (int i = 0; i + 3 < v.Size; ++i) {
            if (v[i].col != shade || v[i + 2].col != shade) continue;
            const float y1 = v[i].pos.y, y2 = v[i + 2].pos.y;
            if (v[i + 2].pos.x - v[i].pos.x < 300) continue;  // not a row's width
            EXPECT_FALSE(y1 < clip.Min.y && y2 <= clip.Min.y + 0.5f)
                << "the header row is never shaded";
            // A row cut at the top of the view is identified by its bottom.
            const float top = y1 <= clip.Min.y + 0.5f ? y2 - s.pitch : y1;
            out.shaded.insert(
                s.first + static_cast<std::size_t>(std::lround((top - s.first_row_top) / s.pitch)));
            i += 3;
        }
    }
    return out;
}

// 2.x: the first, third, fifth ... list positions are shaded at every
// scroll offset and after a re-sort.
TEST_F(TableView, ShadingFollowsListPositions) {
    fill_history(200);
    frame();
    frame();
    const ImU32 shade = to_imgui_u32(palette(false).panel);
    const float pitch = last_table_draw().pitch;
    ASSERT_EQ(pitch, row_pitch(ImGui::GetStyle().ItemSpacing.y));
    const struct {
        const char* name;
        float scroll;
        bool resort;
    } cases[] = {
        {"2.0 top", 0, false},
        {"2.1 odd row at the top", 37 * pitch, false},
        {"2.2 half a row", 40 * pitch + pitch / 2, false},
        {"2.3 after a re-sort", 11 * pitch + 3, true},
        {"2.4 the end", FLT_MAX, false},
    };
    for (const auto& c : cases) {
        if (c.resort) click(header_point(3));
        scroll_to(c.scroll == FLT_MAX ? table()->InnerWindow->ScrollMax.y : c.scroll);
        const Shading got = read_shading(shade);
        ASSERT_GT(got.visible.size(), 10u) << c.name;
        std::set<std::size_t> want;
        for (std::size_t k : got.visible)
            if (k % 2 == 0) want.insert(k);
        EXPECT_EQ(got.shaded, want) << c.name;
        if (c.scroll == FLT_MAX) EXPECT_TRUE(got.visible.contains(199)) << c.name;
    }
}

// 3.x: a million-row table draws only the rows in view, at the top, in the
// middle and at the end. (A thousand rows, each listed a thousand times:
// the view only reaches rows through the index list.)
TEST_F(TableView, OnlyRowsInViewAreDrawn) {
    fill_history(1000);
    app.filtered_history.resize(1'000'000);
    for (std::size_t i = 0; i < app.filtered_history.size(); ++i)
        app.filtered_history[i] = i % 1000;
    frame();
    frame();
    const float body = table()->InnerWindow->InnerRect.GetHeight() - HEADER_HEIGHT;
    const float pitch = last_table_draw().pitch;
    const auto most = static_cast<std::size_t>(body / pitch) + 3;
    for (const float at : {0.f, 0.5f, 1.f}) {
        scroll_to(table()->InnerWindow->ScrollMax.y * at);
        const TableDrawStats& s = last_table_draw();
        EXPECT_EQ(s.drawn, s.end - s.first) << at;
        EXPECT_GE(s.drawn, static_cast<std::size_t>(body / pitch)) << at;
        EXPECT_LE(s.drawn, most) << at;
        if (at == 1.f) EXPECT_EQ(s.end, 1'000'000u);
        if (at == 0.f) EXPECT_EQ(s.first, 0u);
    }
}

// 4.x: width rules under dragging: an exact column keeps its width, a
// column of "at least 120" stops at 120.
TEST_F(TableView, ColumnWidthRules) {
    fill_history(5);
    frame();
    frame();
    auto drag = [&](int c, float dx) {
        ImGuiTable* t = table();
        const ImVec2 from(t->Columns[c].MaxX, t->OuterRect.Min.y + 11);
        h.move_mouse(from);
        frame();
        h.mouse_button(true);
        frame();
        for (int i = 1; i <= 10; ++i) {
            h.move_mouse(ImVec2(from.x + dx * i / 10, from.y));
            frame();
        }
        h.mouse_button(false);
        frame();
        frame();
    };
    const float when = table()->Columns[0].WidthGiven;
    EXPECT_EQ(when, 160.f);
    EXPECT_EQ(table()->Columns[3].WidthGiven, 280.f);
    drag(0, 80);
    EXPECT_EQ(table()->Columns[0].WidthGiven, when) << "4.0 WHEN is exact";
    drag(3, -400);
    EXPECT_EQ(table()->Columns[3].WidthGiven, 120.f) << "4.1 TITLE stops at 120";
    drag(3, 100);
    EXPECT_EQ(table()->Columns[3].WidthGiven, 220.f) << "4.2 and grows again";
}

// 6.x: an empty list (a scan that found nothing yet, or a filter that
// leaves nothing) draws the header row and an empty body, no lower than
// the minimum.
TEST_F(TableView, EmptyListDrawsTheHeaderAndAnEmptyBody) {
    app.scanning = true;
    for (Tab tab : {Tab::History, Tab::Bookmarks, Tab::Downloads, Tab::Extensions}) {
        app.tab = tab;
        frame();
        frame();
        ASSERT_NE(table(), nullptr);
        EXPECT_EQ(last_table_draw().drawn, 0u);
        EXPECT_GE(table()->OuterRect.GetHeight(), HEADER_HEIGHT + MIN_BODY_HEIGHT);
    }
}

// The tooltip window shown in the last frame, if any.
ImGuiWindow* shown_tooltip() {
    ImGuiWindow* w = ImGui::FindWindowByName("##Tooltip_00");
    ImGuiContext& g = *ImGui::GetCurrentContext();
    return w && w->LastFrameActive == g.FrameCount ? w : nullptr;
}

// 7.x: a cut text shows "…" and, while hovered, the whole text; a text
// that fits has no tooltip; a link always shows its hover text.
TEST_F(TableView, TooltipsOnlyForCutTextsAndLinks) {
    const std::string long_title(400, 'W');
    app.history.push_back(
        {"Chrome", "Default", "https://a.example/", "Short", utc_from_unix(2), 1});
    app.history.push_back(
        {"Chrome", "Default", "https://b.example/", long_title, utc_from_unix(1), 1});
    app.history.push_back(
        {"Chrome", "Default", "https://c.example/", "two\nlines", utc_from_unix(0), 1});
    app.filtered_history = {0, 1, 2};
    frame();
    frame();
    const auto hover = [&](int column, std::size_t position) {
        h.move_mouse(body_point(column, position));
        frame();
        frame();
        return shown_tooltip();
    };
    EXPECT_EQ(hover(3, 0), nullptr) << "7.0 a title that fits";
    ImGuiWindow* cut = hover(3, 1);
    ASSERT_NE(cut, nullptr) << "7.1 a cut title";
    EXPECT_GT(cut->ContentSize.x, table()->Columns[3].WidthGiven) << "7.1 shows the whole title";
    EXPECT_NE(hover(3, 2), nullptr) << "7.2 a title cut at its line break";
    ImGuiWindow* link = hover(4, 0);
    ASSERT_NE(link, nullptr) << "7.3 a link that fits still has its hover text";
    EXPECT_GE(link->ContentSize.x, ImGui::CalcTextSize(LINK_HOVER_TEXT).x - 1) << "7.3";
    EXPECT_EQ(hover(1, 0), nullptr) << "7.4 BROWSER";
}

}  // namespace
}  // namespace corvane
