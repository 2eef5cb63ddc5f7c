/*
 * Draws the filter card as two rows and turns one frame's clicks and edits into a FilterEdits
 * value without touching ViewerApp; apply_filter_edits later writes those edits into the app and
 * sets its dirty flag. The first row holds the search box, the time-range combo and, once any
 * filter is set, Clear. The second row holds one chip per known browser, wrapped to the region's
 * width, and a hint while any chip is on. Every control is named through remember_item so tests
 * can find it. Each row pushes a taller frame padding at its start and pops it at its end, so the
 * push and pop must stay paired.
 */
#include "main/panels/filter_card.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>

#include "main/panels/item_rects.h"
#include "main/panels/panel_parts.h"
#include "theme/widget_parts.h"
#include "theme/widgets.h"

namespace corvane {
namespace {

// Text colour of a switched-on chip, drawn on the accent fill.
constexpr Color32 BLACK{0, 0, 0, 0xFF};
constexpr float LABEL_SIZE = 11.f;
constexpr float CHIP_TEXT_SIZE = 12.f;
struct TimeOption {
    TimeFilter filter;
    const char* name;  // the entry's name for tests
};
// The combo lists the ranges in this order; each name is what the entry is remembered by.
constexpr std::array<TimeOption, 6> TIME_OPTIONS{{
    {TimeFilter::AllTime, "time_all_time"},
    {TimeFilter::Today, "time_today"},
    {TimeFilter::Last7Days, "time_last_7_days"},
    {TimeFilter::Last30Days, "time_last_30_days"},
    {TimeFilter::Last90Days, "time_last_90_days"},
    {TimeFilter::LastYear, "time_last_year"},
}};

// The toolkit's own text box and combo box take the theme's minimum height of
// interactive widgets too, so a row keeps its height when Clear comes and goes.
void push_row_frame_padding() {
    const ImGuiStyle& style = ImGui::GetStyle();
    // For example, with a 24-point minimum and a 13-point font the vertical padding becomes 5.5,
    // unless the style's own padding is larger.
    const float pad_y = std::max(style.FramePadding.y,
                                 (THEME_SPACING.interact_min_height - ImGui::GetFontSize()) / 2);
    // Left on the stack for the caller's row; draw_search_row and draw_browser_filter each pop it
    // at their end.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(style.FramePadding.x, pad_y));
}

void row_label(const Palette& p, const char* text) {
    ImGui::AlignTextToFramePadding();
    text_label(text, LABEL_SIZE, p.text_muted);
}

void time_filter_options(const ViewerApp& app, TimeFilter& chosen) {
    for (const TimeOption& o : TIME_OPTIONS) {
        // The highlight follows the app's current range, while `chosen` changes only on a click.
        if (ImGui::Selectable(time_filter_label(o.filter), o.filter == app.time_filter))
            chosen = o.filter;
        remember_item(o.name);
    }
}

void draw_search_row(const Palette& p, const ViewerApp& app, FilterEdits& out) {
    push_row_frame_padding();
    row_label(p, "Search");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(360.f);
    // The box edits a copy: the text reaches ViewerApp through the frame.
    std::string search = app.search;
    // InputText reports true only in a frame that changed the text, so `out.search` stays unset
    // otherwise.
    if (ImGui::InputTextWithHint("##search", SEARCH_HINT, &search)) out.search = std::move(search);
    remember_item("search");

    same_line_space(16.f);
    row_label(p, "Time");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(150.f);
    TimeFilter chosen = app.time_filter;
    if (ImGui::BeginCombo("##time_filter", time_filter_label(app.time_filter))) {
        time_filter_options(app, chosen);
        ImGui::EndCombo();
    }
    remember_item("time_filter");
    // Picking the range already in force yields no edit.
    if (chosen != app.time_filter) out.time_filter = chosen;

    // Clear shows in the very frame a filter is first set, edits included.
    const bool set = !out.search.value_or(app.search).empty() ||
                     out.time_filter.value_or(app.time_filter) != TimeFilter::AllTime ||
                     !app.selected_browsers.empty();
    if (set) {
        same_line_space(8.f);
        const Response clear = small_button(p, "Clear");
        remember_item("clear", clear);
        if (clear.clicked) out.clear = true;
    }
    // Pops the frame padding pushed at the row's start.
    ImGui::PopStyleVar();
}

// A chip's frame and text by its state; no minimum width.
bool chip(const Palette& p, const std::string& label, bool on) {
    const std::string text = chip_text(label, on);
    const TextPart run[] = {{text, FontFamily::Proportional, CHIP_TEXT_SIZE, on ? BLACK : p.text}};
    const ButtonLook look{on ? p.accent : p.surface, Stroke{1, on ? p.accent : p.border}, 12.f,
                          ImVec2(0, 22)};
    // The hidden "##chip_" id stays fixed while the visible text gains or loses its dot, so the
    // button keeps its identity across a toggle.
    const Response r = framed_button(p, "##chip_" + label, run, look);
    remember_item(chip_name(label), r);
    return r.clicked;
}

float chip_width(const std::string& label, bool on) {
    const std::string text = chip_text(label, on);
    // Must measure what chip() draws (same text and size) so the wrap test in draw_browser_filter
    // matches the real width.
    return text_width(text, CHIP_TEXT_SIZE) + 2 * THEME_SPACING.button_padding_x;
}

// The chips follow the label on one row and wrap onto further rows when the
// next one would cross the region's right edge.
void draw_browser_filter(const Palette& p, const ViewerApp& app, FilterEdits& out) {
    // Taken before the label is drawn, so it is the region's right edge for every row.
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    push_row_frame_padding();
    row_label(p, "Browsers");
    for (const std::string& label : app.known_browsers) {
        const bool on = app.selected_browsers.contains(label);
        ImGui::SameLine();
        // For example, a chip 80 points wide starting at x = 500 with the edge at 560 would end at
        // 580, so it moves to the start of the next row.
        if (ImGui::GetCursorScreenPos().x + chip_width(label, on) > right) ImGui::NewLine();
        if (chip(p, label, on)) out.toggled_browser = label;
    }
    if (!app.selected_browsers.empty()) {
        ImGui::SameLine();
        // The hint wraps by the same test as a chip.
        if (ImGui::GetCursorScreenPos().x + text_width(SELECTION_HINT, LABEL_SIZE) > right)
            ImGui::NewLine();
        row_label(p, SELECTION_HINT);
        remember_item("selection_hint");
    }
    ImGui::PopStyleVar();
}

}  // namespace

bool any_filter_set(const ViewerApp& app) {
    // Only emptiness is tested, so a search of blanks still counts as set.
    return !app.search.empty() || app.time_filter != TimeFilter::AllTime ||
           !app.selected_browsers.empty();
}

void clear_filters(ViewerApp& app) {
    app.search.clear();
    app.time_filter = TimeFilter::AllTime;
    app.selected_browsers.clear();
    app.dirty = true;
}

void toggle_browser(ViewerApp& app, const std::string& label) {
    // erase returns 0 when the label was absent, which is when it is inserted instead, so each
    // call flips the chip.
    if (!app.selected_browsers.erase(label)) app.selected_browsers.insert(label);
    app.dirty = true;
}

std::string chip_name(std::string_view label) {
    std::string name = "chip_";
    // For example, "My Browser" becomes "chip_My_Browser".
    for (char c : label) name += c == ' ' ? '_' : c;
    return name;
}

std::string chip_text(std::string_view label, bool on) {
    return on ? "\u25CF " + std::string(label) : std::string(label);
}

void choose_time_filter(ViewerApp& app, TimeFilter filter) {
    // The early return keeps an unchanged range from marking the lists stale.
    if (filter == app.time_filter) return;
    app.time_filter = filter;
    app.dirty = true;
}

void apply_filter_edits(ViewerApp& app, const FilterEdits& edits) {
    if (edits.search) {
        app.search = *edits.search;
        app.dirty = true;
    }
    if (edits.time_filter) choose_time_filter(app, *edits.time_filter);
    if (edits.toggled_browser) toggle_browser(app, *edits.toggled_browser);
    // Clear runs last, so a frame with both a search edit and Clear ends with an empty search.
    if (edits.clear) clear_filters(app);
}

FilterEdits draw_filter_card(const Palette& p, const ViewerApp& app) {
    FilterEdits out;
    draw_search_row(p, app, out);
    // Without known browsers the chip row and its hint are left out entirely.
    if (!app.known_browsers.empty()) {
        draw_browser_filter(p, app, out);
    }
    return out;
}

}  // namespace corvane
