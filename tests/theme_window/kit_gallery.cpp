/*
 * Draws a fixed gallery of theme widgets in two undecorated, immovable panels that together fill
 * the display: a 250-pixel side panel at the left edge and a central panel taking the remaining
 * width. Each panel opens with begin_panel and closes with end_panel, which push and pop style
 * entries in matching counts, so the two calls must always be paired. The palette and light flag
 * come from the caller; the flag only picks the theme toggle's icon and text. Items appear
 * enabled, disabled, selected, with and without counts, and collapsed, side by side for
 * comparison.
 */
#include "kit_gallery.h"

#include <imgui.h>

#include "theme/byte_size.h"
#include "theme/color.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/widgets.h"

namespace corvane::test {
namespace {

// Packs the four arguments into the struct styled_label takes; the text pointer must stay valid
// through the call, as sizes.c_str() does below.
void text_in(FontFamily family, float size, Color32 color, const char* text) {
    styled_label({text, family, size, color});
}

// Panels are undecorated, square, unbordered windows with their own fill.
void begin_panel(const char* name, ImVec2 pos, ImVec2 size, Color32 fill) {
    // Position and size are set before Begin so they apply to the window opened in this call,
    // every frame, keeping the panel pinned even after a display resize.
    ImGui::SetNextWindowPos(pos);
    ImGui::SetNextWindowSize(size);
    // These pushes must precede Begin to affect this window's background, corners and border;
    // end_panel pops them after End.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imgui_vec4(fill));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
    ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
}

void end_panel() {
    ImGui::End();
    // The pop counts mirror begin_panel's pushes: two style variables and one colour. Adding a
    // push there means raising these counts, or the style stacks go out of balance.
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
}

void side_panel(const Palette& p) {
    // Height follows DisplaySize.y each frame; the fixed width of 250 must match the x offset the
    // central panel starts at.
    begin_panel("side", ImVec2(0, 0), ImVec2(250, ImGui::GetIO().DisplaySize.y), p.panel);
    section_label(p, "SCAN");
    sidebar_nav_item(p, icons::MAGNIFYING_GLASS, "SCAN COMPUTER", false, std::nullopt, true);
    sidebar_nav_item(p, icons::FOLDER_OPEN, "SCAN DRIVE", false, std::nullopt, true);
    section_label(p, "ARTIFACTS");
    sidebar_nav_item(p, icons::FILE_MAGNIFYING_GLASS, "HISTORY", true, 42u, true);
    sidebar_nav_item(p, icons::FOLDER, "BOOKMARKS", false, 99u, true);
    // Counts of 42, 99 and 4000000 put badges of different widths next to each other.
    sidebar_nav_item(p, icons::EXPORT, "DOWNLOADS", false, 4000000u, true);
    // Everything between BeginDisabled and EndDisabled draws in the disabled look; the 0u count
    // shows a zero badge, unlike std::nullopt, which passes no count.
    ImGui::BeginDisabled();
    sidebar_nav_item(p, icons::GEAR, "EXTENSIONS", false, 0u, true);
    sidebar_nav_item(p, icons::FLOPPY_DISK, "EXPORT CSV", false, std::nullopt, true);
    ImGui::EndDisabled();
    section_label(p, "COLLAPSED");
    // The pushed ID keeps these HISTORY and BOOKMARKS items from sharing IDs with the identically
    // labelled items above; PopID must come before end_panel.
    ImGui::PushID("collapsed");
    // The final false draws the collapsed form; SameLine groups these six into two rows of three.
    sidebar_nav_item(p, icons::FILE_MAGNIFYING_GLASS, "HISTORY", true, 7u, false);
    ImGui::SameLine();
    sidebar_nav_item(p, icons::FOLDER, "BOOKMARKS", false, 100u, false);
    ImGui::SameLine();
    sidebar_nav_item(p, icons::INFO, "ABOUT", false, std::nullopt, false);
    sidebar_nav_item(p, icons::CARET_RIGHT, "Expand", false, std::nullopt, false);
    ImGui::SameLine();
    sidebar_nav_item(p, icons::CARET_LEFT, "Collapse", false, std::nullopt, false);
    ImGui::SameLine();
    sidebar_nav_item(p, icons::ARROW_CLOCKWISE, "RESCAN", false, std::nullopt, false);
    ImGui::PopID();
    end_panel();
}

void central_panel(const Palette& p, bool light) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Starts where the side panel ends; on a 1240-pixel-wide display the central panel is 1240 -
    // 250 = 990 pixels wide.
    begin_panel("central", ImVec2(250, 0), ImVec2(display.x - 250, display.y), p.bg);
    brand_header(p, 22, 30);
    brand_header(p, 20, 28);
    ImGui::Spacing();
    primary_button(p, icons::MAGNIFYING_GLASS, "SCAN COMPUTER");
    ImGui::SameLine();
    primary_button(p, icons::ARROW_CLOCKWISE, "RESCAN");
    ImGui::SameLine();
    // The disabled block shows the primary button in its scanning state.
    ImGui::BeginDisabled();
    primary_button(p, icons::MAGNIFYING_GLASS, "Scanning...");
    ImGui::EndDisabled();
    secondary_button(p, "Why this is a forensic tool");
    ImGui::SameLine();
    small_button(p, "Close");
    ImGui::SameLine();
    button(p, "Clear");
    ImGui::SameLine();
    // The icon and text name the opposite theme: in the light theme the button shows MOON with
    // "Switch to dark theme".
    icon_toggle_button(p, light ? icons::MOON : icons::SUN,
                       light ? "Switch to dark theme" : "Switch to light theme");
    ImGui::Spacing();
    section_label(p, "STATUS");
    status_dot(p.green);
    ImGui::SameLine();
    status_dot(p.amber);
    ImGui::SameLine();
    status_dot(p.red);
    ImGui::SameLine();
    text_in(FontFamily::Proportional, 12, p.text_muted, "Scanned 3 profiles  \xC2\xB7  2 warnings");
    section_label(p, "TEXT");
    text_in(FontFamily::Proportional, 22, p.text, "Title 22: Browser artifacts");
    text_in(FontFamily::Proportional, 17, p.text,
            "Heading 17: History \xE2\x96\xB2 Visited \xE2\x96\xBC");
    text_in(FontFamily::Proportional, 15, p.text,
            "Section 15: \xE2\x97\x8F enabled  \xE2\x97\x8B disabled  \xE2\x96\xBE");
    text_in(FontFamily::Proportional, 13, p.text,
            "Button 13: Ελληνικά · Кириллица · Ünïcödé — done…");
    text_in(FontFamily::Proportional, 12, p.text,
            "Body 12: title \xC2\xB7 url \xC2\xB7 folder \xC2\xB7 profile \xC2\xB7 browser");
    text_in(FontFamily::Proportional, 11, p.red,
            "\xE2\x9A\xA0  3 extraction warnings (click to expand)");
    text_in(FontFamily::Proportional, 11, p.text_faint,
            "Small 11: path with \xEF\xBF\xBD replacement");
    text_in(FontFamily::Monospace, 12, p.text,
            "Monospace 12: 2024-05-01 12:34:56  https://example.invalid/");
    text_in(FontFamily::Monospace, 11, p.blue, "Monospace 11: Кириллица Ελληνικά 0123456789");
    // 1048575 is one byte under 1024 * 1024 and 1073741824 is exactly 1024 * 1024 * 1024, so the
    // line shows the formatting just below and at unit boundaries.
    const std::string sizes = format_byte_size(1536) + "  " + format_byte_size(1048575) + "  " +
                              format_byte_size(1073741824);
    // sizes is a named local so the pointer from c_str() stays valid for the call.
    text_in(FontFamily::Proportional, 12, p.text, sizes.c_str());
    end_panel();
}

}  // namespace

// Both panels size themselves from the current display, so together they cover it with no gap.
void draw_kit_gallery(const Palette& p, bool light) {
    side_panel(p);
    central_panel(p, light);
}

}  // namespace corvane::test
