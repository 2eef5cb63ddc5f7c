/*
 * Draws the About window's updates section and records the user's clicks in an AboutClicks,
 * leaving every action to the caller. update_section draws the intro text, the weekly checkbox and
 * the check row on each frame. Once state.update_status is set, it adds a status line. For an
 * available update it also adds the install row and, after a failed install, a warning. The
 * helpers only read AboutState and only set fields of out, so a field is left as it was when
 * nothing happened this frame.
 */
#include <fmt/format.h>

#include "about/about_actions.h"
#include "about/about_parts.h"
#include "about/about_window.h"
#include "theme/color.h"
#include "theme/fonts.h"
#include "theme/item_rects.h"
#include "theme/visuals.h"
#include "theme/widget_parts.h"

namespace corvane {

using namespace about_parts;

namespace {

// check_enabled and check_button_text derive the check button's enabled state and label from
// state; a click only sets out.check_update.
void update_check_row(const AboutState& state, const Palette& p, AboutClicks& out) {
    const bool enabled = check_enabled(state);
    if (accent_button(p, "about_check", check_button_text(state), DARK_GREEN, 12, 6,
                      ImVec2(170, 28), enabled)
            .clicked)
        out.check_update = true;
    // SameLine puts the download-page button on the check button's row.
    ImGui::SameLine();
    if (plain_accent_button(p, "about_download_page", "GO TO DOWNLOAD PAGE").clicked)
        out.open_page = true;
}

void download_install_row(const AboutState& state, const Palette& p, AboutClicks& out) {
    const Response install = accent_button(p, "about_install", install_button_text(state), BLACK,
                                           12.5f, 6, ImVec2(180, 30), install_enabled(state));
    // The hover text is attached to the install button's own response, before the click is read.
    show_hover_text(install,
                    "Downloads the new version, replaces this app, and relaunches automatically.");
    if (install.clicked) out.install = true;
    ImGui::SameLine();
    if (plain_accent_button(p, "about_open_page", "Open page instead").clicked)
        out.open_page = true;
}

// Edits a local copy because state is const; the new value reaches the caller only through
// out.weekly, and only on a frame where the box changed.
void weekly_checkbox(const AboutState& state, const Palette& p, AboutClicks& out) {
    bool on = state.settings.check_updates_weekly;
    ImGui::PushFont(font(FontFamily::Proportional, 12));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec4(p.text));
    const bool changed = ImGui::Checkbox(
        "Check for a new version once a week (sends only the product id and current version)", &on);
    // Called straight after Checkbox, so the rect noted is the checkbox's and not a later item's.
    note_item_rect("about_weekly");
    // Pops run in reverse order of the pushes, keeping ImGui's style and font stacks balanced.
    ImGui::PopStyleColor();
    ImGui::PopFont();
    if (changed) out.weekly = on;
}

}  // namespace

void update_section(const AboutState& state, const Palette& p, AboutClicks& out) {
    label("UPDATES", 11, p.accent);
    gap(2);
    wrapped(
        "Corvane tools never check for updates in the background. You can opt in below, or just "
        "check whenever you want. Both are off by default.",
        12, p.text);
    gap(8);
    weekly_checkbox(state, p, out);
    gap(8);
    update_check_row(state, p, out);
    // Without a status, nothing is drawn below the check row.
    if (!state.update_status) return;
    gap(6);
    const float body = text_style("Body")->size;
    switch (state.update_status->kind) {
        case UpdateStatus::UpToDate:
            label("\u25CF You're on the latest version.", body, p.green);
            break;
        case UpdateStatus::UpdateAvailable:
            label(fmt::format("\u25CF Version {} is available.", state.update_status->version),
                  body, p.accent);
            gap(4);
            download_install_row(state, p, out);
            // The failure warning sits under UpdateAvailable, so it appears only while the status
            // still offers the update.
            if (state.install_result == Outcome::Failure) {
                gap(4);
                wrapped(
                    "\u26A0  Auto-install failed. Try 'Open page instead' and download manually.",
                    body, p.red);
            }
            break;
        case UpdateStatus::CheckFailed:
            wrapped(
                "\u26A0 Could not check for updates. Try again in a moment, or open the downloads "
                "page directly.",
                body, p.red);
            break;
    }
}

}  // namespace corvane
