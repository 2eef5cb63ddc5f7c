// The table views on the headless harness, with the kit's fonts and theme:
// one full-size window drawing the selected tab's table, and the points of
// its headers and cells.
#pragma once

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <numeric>
#include <string>

#include "main/app/frame.h"
#include "main/model/sort.h"
#include "main/model/viewer_app.h"
#include "main/tables/table_view.h"
#include "main/tables/table_views.h"
#include "support/harness.h"
#include "theme/palette.h"
#include "theme/theme.h"

namespace corvane {

class TableView : public ::testing::Test {
  protected:
    TableView() {
        install_fonts(h.context());
        apply_theme(h.context(), false);
        h.build_fonts();
    }

    // One frame with the selected tab's table in a full-size window.
    void draw() {
        const Palette pal = palette(false);
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("table_test", nullptr, ImGuiWindowFlags_NoDecoration);
        if (const std::optional<SortKey> key = draw_current_table(app, pal))
            act_on_header_click(app, *key);
        ImGui::End();
    }
    void frame() {
        h.frame([this] { draw(); });
    }

    // The table drawn in the last frame.
    static ImGuiTable* table() {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        for (int n = 0; n < g.Tables.GetMapSize(); ++n)
            if (ImGuiTable* t = g.Tables.TryGetMapData(n))
                if (t->LastFrameActive == g.FrameCount) return t;
        return nullptr;
    }
    // A point on the header label of column `c`.
    static ImVec2 header_point(int c) {
        ImGuiTable* t = table();
        return ImVec2(t->Columns[c].MinX + t->CellPaddingX + 4, t->OuterRect.Min.y + 11);
    }
    // A point on the label of body column `c` at list position `position`
    // (which must be in view).
    static ImVec2 body_point(int c, std::size_t position) {
        const TableDrawStats& s = last_table_draw();
        ImGuiTable* t = table();
        return ImVec2(
            t->Columns[c].MinX + t->CellPaddingX + 4,
            s.first_row_top + static_cast<float>(position - s.first) * s.pitch + s.pitch / 2);
    }
    void click(ImVec2 at, int button = 0) {
        h.move_mouse(at);
        frame();
        h.mouse_button(true, button);
        frame();
        h.mouse_button(false, button);
        frame();
    }
    void scroll_to(float y) {
        ImGui::SetScrollY(table()->InnerWindow, y);
        frame();
        frame();
    }

    void fill_history(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            app.history.push_back({i % 2 ? "Edge" : "Chrome", "Default",
                                   "https://site" + std::to_string(i) + ".example/",
                                   "Title " + std::to_string(i),
                                   utc_from_unix(1'700'000'000 + static_cast<std::int64_t>(i)),
                                   static_cast<std::uint32_t>(i % 3)});
        app.filtered_history.resize(n);
        std::iota(app.filtered_history.begin(), app.filtered_history.end(), 0);
        sort_all_tables(app);
    }

    test::Harness h{1240, 780};
    ViewerApp app;
};

}  // namespace corvane
