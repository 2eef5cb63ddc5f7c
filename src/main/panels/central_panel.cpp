/*
 * Draws the main panel top to bottom: the brand header, the scan buttons with their progress, the
 * tab bar, the filter card, the counts row with the export button, the table card and the
 * extraction warnings. Drawing only reads ViewerApp; each click is reported back through
 * CentralActions for the caller to apply. The public helpers keep the choices apart from drawing:
 * button looks, count texts, the progress fraction and lower_layout. The table card's height is
 * worked out before it is drawn so that the warnings under it stay on screen.
 */
#include "main/panels/central_panel.h"

#include <fmt/format.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "main/model/artifacts.h"
#include "main/model/number_text.h"
#include "main/panels/card.h"
#include "main/panels/filter_card.h"
#include "main/panels/item_rects.h"
#include "main/panels/panel_parts.h"
#include "main/panels/status_bar.h"
#include "main/tables/table_views.h"
#include "theme/color.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/widget_parts.h"
#include "theme/widgets.h"

namespace corvane {
namespace {

// Text colour on accent-filled buttons: the current tab and Export CSV.
constexpr Color32 BLACK{0, 0, 0, 0xFF};
constexpr float BUTTON_TEXT_SIZE = 12.5f;
constexpr float WARNING_SIZE = 11.f;
// Counted in the space set aside below the table, then added as the panel's last gap.
constexpr float FINAL_SPACE = 4.f;

const char* const SCAN_FOLDER_HINT =
    "Point at a mounted or imaged drive (a suspect disk, an external drive, a copied profile). "
    "Reads its browser data instead of this computer's. Accepts a drive root, a Users folder, a "
    "single user's home, a browser's User Data folder, or one profile directory.";
const char* const EXPORT_HINT = "Save the currently filtered rows from the active tab as CSV.";
const char* const EMPTY_STATE_TEXT =
    "Click SCAN COMPUTER to read this machine, or SCAN A DRIVE / FOLDER to point at a mounted or "
    "imaged drive (a suspect disk, an external drive, a copied profile). Browser Viewer copies "
    "each browser's data files to a temporary location (originals stay untouched) and reads "
    "them.";

// Every row of the tab's artifact, filtered or not; shown_count counts the filtered index list
// instead.
std::size_t row_count(const ViewerApp& app, Tab tab) {
    return with_artifact(tab, [&](auto a) { return decltype(a)::rows(app).size(); });
}
std::size_t shown_count(const ViewerApp& app, Tab tab) {
    return with_artifact(tab, [&](auto a) { return decltype(a)::filtered(app).size(); });
}

void scan_progress(const Palette& p, const ViewerApp& app, float row_height) {
    // The label line, the spacing and the 6-point bar, centred on the scan button's height and
    // never raised above the row's top when the block is the taller.
    const float block_height = text_height(11.f) + ImGui::GetStyle().ItemSpacing.y + 6.f;
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::max(0.f, (row_height - block_height) / 2));
    ImGui::BeginGroup();
    text_label(app.progress_text, 11.f, p.text_muted);
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, to_imgui_vec4(p.accent));
    ImGui::ProgressBar(progress_fraction(app.progress_done, app.progress_total), ImVec2(280.f, 6.f),
                       "");
    ImGui::PopStyleColor();
    ImGui::EndGroup();
    remember_item("scan_progress");
}

void scan_controls_row(const Palette& p, const ViewerApp& app, bool has_data, CentralActions& out) {
    const float top = ImGui::GetCursorPosY();
    ImGui::BeginDisabled(app.scanning);
    // While scanning, both buttons are disabled, but the primary still reads "Scanning...".
    const ScanButtonLook look = primary_scan_button(app.scanning, has_data);
    const Response primary = primary_button(p, look.glyph, look.label);
    remember_item("scan_computer", primary);
    // A second name while a scan runs, so a window test can wait for its end.
    if (app.scanning) remember_item("scanning", primary);
    out.scan_computer = primary.clicked;
    same_line_space(6.f);
    // The row's items are centred on its height.
    ImGui::SetCursorPosY(top + (primary.max.y - primary.min.y - 28.f) / 2);
    const Response secondary = secondary_button(p, "Scan a Drive / Folder...");
    show_hover_text(secondary, SCAN_FOLDER_HINT);
    remember_item("scan_folder", secondary);
    out.scan_folder = secondary.clicked;
    ImGui::EndDisabled();

    if (shows_progress(app)) {
        same_line_space(6.f);
        // Back to the row's top: the progress block centres itself on the primary's height.
        ImGui::SetCursorPosY(top);
        scan_progress(p, app, primary.max.y - primary.min.y);
    }
}

template <class Artifact>
void tab_button(const Palette& p, const ViewerApp& app, CentralActions& out) {
    const bool current = app.tab == Artifact::TAB;
    // The label, two blanks and the artifact's whole row count, unaffected by the filter.
    const std::string text = tab_button_text(Artifact::TEXTS.label, Artifact::rows(app).size());
    const TextPart run[] = {
        {text, FontFamily::Proportional, BUTTON_TEXT_SIZE, current ? BLACK : p.text}};
    const ButtonLook look{current ? p.accent : p.surface, Stroke{1, current ? p.accent : p.border},
                          p.radius_sm, ImVec2(150.f, 30.f)};
    // The "##" id gives the button no visible label; its text comes from the run.
    const std::string id = fmt::format("##{}", Artifact::TEXTS.tab_item);
    const Response r = framed_button(p, id.c_str(), run, look);
    remember_item(Artifact::TEXTS.tab_item, r);
    if (r.clicked) out.show_tab = Artifact::TAB;
}

void tab_bar(const Palette& p, const ViewerApp& app, CentralActions& out) {
    for_each_artifact([&](auto artifact) {
        using Artifact = decltype(artifact);
        // History starts the row; each other button is placed on the same line after the previous
        // one.
        if (Artifact::TAB != Tab::History) ImGui::SameLine();
        tab_button<Artifact>(p, app, out);
    });
}

Response export_button(const Palette& p, bool enabled, CentralActions& out) {
    const TextPart run[] = {{"Export CSV", FontFamily::Proportional, BUTTON_TEXT_SIZE, BLACK}};
    const ButtonLook look{p.accent, Stroke{1, p.accent}, p.radius_sm, ImVec2(130.f, 28.f)};
    ImGui::BeginDisabled(!enabled);
    const Response r = framed_button(p, "##export_csv", run, look);
    remember_item("export_csv", r);
    show_hover_text(r, EXPORT_HINT);
    ImGui::EndDisabled();
    if (r.clicked) out.export_csv = true;
    return r;
}

void counts_row(const Palette& p, const ViewerApp& app, CentralActions& out) {
    const std::size_t shown = shown_count(app, app.tab);
    const std::size_t total = row_count(app, app.tab);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float right = origin.x + ImGui::GetContentRegionAvail().x;
    // Wide enough for its label plus padding, never under 130 points.
    const float button_w = std::max(
        text_width("Export CSV", BUTTON_TEXT_SIZE) + 2 * THEME_SPACING.button_padding_x, 130.f);
    const float row_h = 28.f;

    const std::string count = counts_text(shown, total);
    // Each text is centred vertically in the 28-point row, which is the export button's height.
    ImGui::SetCursorScreenPos(ImVec2(origin.x, origin.y + (row_h - text_height(13.f)) / 2));
    text_label(count, 13.f, p.text);
    const float kind_x = origin.x + text_width(count, 13.f) + ImGui::GetStyle().ItemSpacing.x;
    ImGui::SetCursorScreenPos(ImVec2(kind_x, origin.y + (row_h - text_height(11.f)) / 2));
    text_label(kind_word(app.tab), 11.f, p.text_muted);

    // Right-aligned, but never left of the kind word's start, so in a narrow panel it cannot begin
    // over the count.
    ImGui::SetCursorScreenPos(ImVec2(std::max(right - button_w, kind_x), origin.y));
    export_button(p, export_enabled(shown), out);
}

// Lines wrapped to `width`, each centred in it.
void centred_wrapped(std::string_view text, float size, Color32 color, float width) {
    ImFont* f = font(FontFamily::Proportional, size);
    // The font is drawn at `size` rather than its loaded size, so wrapping widths are measured at
    // that scale.
    const float scale = size / f->FontSize;
    const char* begin = text_begin(text);
    const char* const end = begin + text.size();
    const float left = ImGui::GetCursorPosX();
    while (begin < end) {
        const char* cut = f->CalcWordWrapPositionA(scale, begin, end, width);
        // A wrap point equal to the start would loop forever; taking one byte guarantees progress.
        if (cut == begin) cut = begin + 1;
        const std::string_view line(begin, static_cast<std::size_t>(cut - begin));
        const float w = text_width(line, size);
        ImGui::SetCursorPosX(left + std::max(0.f, (width - w) / 2));
        text_label(line, size, color);
        // Blanks and line breaks at the cut are skipped so the next line starts on a word.
        begin = cut;
        while (begin < end && (*begin == ' ' || *begin == '\n')) ++begin;
    }
}

void empty_state(const Palette& p, Tab tab) {
    const float width = ImGui::GetContentRegionAvail().x;
    const std::string_view title = empty_state_title(tab);
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() +
                         std::max(0.f, (width - text_width(title, 13.f)) / 2));
    text_label(title, 13.f, p.text_muted);
    add_space(4.f);
    centred_wrapped(EMPTY_STATE_TEXT, 11.f, p.text_muted, width);
}

void draw_table_area(const Palette& p, const ViewerApp& app, float table_height,
                     CentralActions& out) {
    // Also taken while a scan runs with no rows yet, so the table is shown instead of the empty
    // state.
    if (shows_table(app)) {
        // The table fills its region: the region's height is what keeps the
        // warnings below it on screen.
        constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoScrollbar |
                                           ImGuiWindowFlags_NoScrollWithMouse |
                                           ImGuiWindowFlags_NoBackground;
        ImGui::BeginChild("##table_area", ImVec2(0.f, table_height), false, flags);
        out.sort_click = draw_current_table(app, p);
        ImGui::EndChild();
        remember_item("table_area");
    } else {
        add_space(20.f);
        empty_state(p, app.tab);
        add_space(20.f);
        ImGui::Dummy(ImVec2(0, 0));
    }
}

float warning_line_height() { return text_height(WARNING_SIZE, FontFamily::Monospace); }

// n lines with n - 1 gaps between them: 3 lines of 14 points with 4-point spacing give 3 * 18 - 4
// = 50.
float warnings_list_natural(std::size_t n) {
    if (n == 0) return 0;
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    return static_cast<float>(n) * (warning_line_height() + spacing) - spacing;
}

// A child of fixed height, so a list longer than it scrolls inside.
void warnings_list(const Palette& p, const ViewerApp& app, float height) {
    ImGui::Indent();
    ImGui::BeginChild("##warnings_list", ImVec2(0.f, height), false);
    for (const std::string& w : app.warnings)
        text_label(w, WARNING_SIZE, p.red, FontFamily::Monospace);
    ImGui::EndChild();
    remember_item("warnings_list");
    ImGui::Unindent();
}

void warnings_section(const Palette& p, const ViewerApp& app, const std::string& header,
                      float list_height) {
    add_space(6.f);
    ImGui::PushFont(font(FontFamily::Proportional, WARNING_SIZE));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec4(p.red));
    const bool open = ImGui::CollapsingHeader(header.c_str());
    remember_item("warnings_header");
    ImGui::PopStyleColor();
    ImGui::PopFont();
    // Closed: only the header takes space.
    if (!open) return;
    // Opened in this frame: the table makes room from the next frame on.
    const float natural = warnings_list_natural(app.warnings.size());
    // A height of zero or less here falls back to the natural height, capped at three lines.
    if (list_height <= 0) list_height = std::min(natural, 3 * warning_line_height());
    warnings_list(p, app, list_height);
}

float warnings_header_height() {
    ImGui::PushFont(font(FontFamily::Proportional, WARNING_SIZE));
    // The frame height at the warning size, which is the height CollapsingHeader takes.
    const float h = ImGui::GetFrameHeight();
    ImGui::PopFont();
    return h;
}

}  // namespace

ScanButtonLook primary_scan_button(bool scanning, bool has_data) {
    if (scanning) return {icons::MAGNIFYING_GLASS, "Scanning..."};
    return has_data ? ScanButtonLook{icons::ARROW_CLOCKWISE, "RESCAN"}
                    : ScanButtonLook{icons::MAGNIFYING_GLASS, "SCAN COMPUTER"};
}

// A scan that has not yet reported a total shows no bar.
bool shows_progress(const ViewerApp& app) { return app.scanning && app.progress_total != 0; }

float progress_fraction(std::size_t done, std::size_t total) {
    // The divisor is at least 1, so a total of 0 gives 0 instead of dividing by zero; the cap
    // keeps 5 done of 4 at 1.
    const float f = static_cast<float>(done) / std::max(static_cast<float>(total), 1.f);
    return std::min(f, 1.f);
}

std::string tab_button_text(std::string_view label, std::size_t count) {
    return fmt::format("{}  {}", label, format_thousands(count));
}

std::string counts_text(std::size_t shown, std::size_t total) {
    // One number when nothing is filtered out; 12 shown of 40 gives "12  /  40 total".
    if (shown == total) return format_thousands(shown);
    return fmt::format("{}  /  {} total", format_thousands(shown), format_thousands(total));
}

std::string_view kind_word(Tab tab) {
    return with_artifact(tab, [](auto a) { return decltype(a)::TEXTS.kind_word; });
}

bool export_enabled(std::size_t shown) { return shown > 0; }

std::string warnings_header_text(std::size_t count) {
    // One warning takes no plural "s".
    return fmt::format("\u26A0  {} extraction warning{} (click to expand)", count,
                       count == 1 ? "" : "s");
}

std::string_view empty_state_title(Tab tab) {
    return with_artifact(tab, [](auto a) { return decltype(a)::TEXTS.empty_title; });
}

bool shows_table(const ViewerApp& app) { return row_count(app, app.tab) != 0 || app.scanning; }

LowerLayout lower_layout(float avail, float below, bool list_open, float list_natural,
                         float list_min) {
    LowerLayout out;
    if (list_open) {
        const float spacing = THEME_SPACING.item_spacing_y;
        const float room = avail - below - TABLE_MIN_HEIGHT - spacing;
        // The list takes all the room left above the table's minimum, up to its natural height;
        // when room is short it still keeps min(natural, list_min), so the table may drop to
        // TABLE_MIN_HEIGHT and the two may then exceed avail.
        out.list_height = std::min(list_natural, std::max(room, std::min(list_natural, list_min)));
        below += out.list_height + spacing;
    }
    // Without an open list the table gets everything above `below`, never under TABLE_MIN_HEIGHT.
    out.table_height = std::max(TABLE_MIN_HEIGHT, avail - below);
    return out;
}

// has_data only changes the primary scan button's look.
CentralActions central_panel_body(const Palette& p, const ViewerApp& app, bool has_data) {
    CentralActions out;
    add_space(8.f);
    brand_header(p, 22.f, 30.f);
    add_space(2.f);
    text_label("BROWSER VIEWER", p.size_xs, p.text_muted);
    text_label(
        "History  \u00B7  bookmarks  \u00B7  downloads  \u00B7  extensions  \u00B7  searchable, "
        "sortable, exportable",
        p.size_xs, p.text_muted);
    add_space(8.f);
    scan_controls_row(p, app, has_data, out);
    add_space(10.f);
    tab_bar(p, app, out);
    add_space(8.f);

    CardScope filter;
    begin_card(filter);
    out.filter = draw_filter_card(p, app);
    end_card(filter, p);
    add_space(8.f);
    counts_row(p, app, out);
    add_space(8.f);

    // What follows the table area must stay on screen under a long table: the
    // area is given the height left once the card's margin, the warnings
    // header (and its open list) and the closing space are set aside.
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    const bool warned = !app.warnings.empty();
    // The header's text is also its id, so the open state read below matches the header drawn
    // later.
    const std::string header = warned ? warnings_header_text(app.warnings.size()) : std::string();
    // Read before the header is drawn, so this frame's table height already makes room for an open
    // list.
    const bool list_open =
        warned && ImGui::TreeNodeBehaviorIsOpen(ImGui::GetID(header.c_str()),
                                                ImGuiTreeNodeFlags_CollapsingHeader);
    // The table card's bottom margin, the spacing after it and the final gap.
    float below = CARD_MARGIN_Y + spacing + FINAL_SPACE;
    if (warned) below += 6.f + warnings_header_height() + spacing;
    // Less the table card's top margin, which begin_card adds above its contents.
    const float avail = ImGui::GetContentRegionAvail().y - CARD_MARGIN_Y;
    const LowerLayout layout =
        lower_layout(avail, below, list_open, warnings_list_natural(app.warnings.size()),
                     3 * warning_line_height());

    CardScope table;
    begin_card(table);
    draw_table_area(p, app, layout.table_height, out);
    end_card(table, p);

    // Passes the height lower_layout gave the list, so list and table share the space as computed.
    if (warned) warnings_section(p, app, header, layout.list_height);
    add_space(FINAL_SPACE);
    // An empty item after the gap, so the gap counts in the panel's content.
    ImGui::Dummy(ImVec2(0, 0));
    return out;
}

CentralActions draw_central_panel(UiContext&, const Palette& p, const ViewerApp& app, bool has_data,
                                  float left) {
    // Stays without any action when the panel body is not drawn.
    CentralActions out;
    const ImVec2 wp = work_pos(), ws = work_size();
    const ImVec2 pos(left, wp.y);
    // Runs from `left` to the work area's right edge and stops above the status bar.
    const ImVec2 size(wp.x + ws.x - left, ws.y - STATUS_BAR_HEIGHT);
    if (begin_panel({"##central_panel", pos, size, ImVec2(16.f, 4.f), p.bg, true}))
        out = central_panel_body(p, app, has_data);
    end_panel();
    return out;
}

}  // namespace corvane
