/*
 * Draws two fixed, undecorated windows over the main viewport's work area: a status bar along its
 * bottom and a central panel filling the rest. Unlike the filter card, the central panel acts on
 * ViewerApp while it draws, starting a scan or the folder picker, while the status bar only
 * returns its theme switch's click to the caller. Each window pushes a colour and three style
 * variables before Begin and pops them after End. Named controls are noted with note_item_rect for
 * the window tests.
 */
#include "main/panels/interim_panels.h"

#include <fmt/format.h>
#include <imgui.h>

#include "main/app/frame.h"
#include "main/model/number_text.h"
#include "main/model/scan_session.h"
#include "theme/color.h"
#include "theme/icons.h"
#include "theme/item_rects.h"
#include "theme/widgets.h"

namespace corvane {
namespace {

// Shared so the central panel ends exactly where the status bar begins.
constexpr float kStatusHeight = 28.f;
// NoBringToFrontOnFocus keeps a clicked panel from rising above the other windows.
constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoBringToFrontOnFocus;

}  // namespace

bool draw_interim_status_bar(UiContext&, const Palette& pal, ViewerApp& app, bool) {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    // With a work area from y = 0 and 800 points tall, the bar starts at y = 772.
    ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x, vp->WorkPos.y + vp->WorkSize.y - kStatusHeight));
    ImGui::SetNextWindowSize(ImVec2(vp->WorkSize.x, kStatusHeight));
    bool clicked = false;
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imgui_u32(pal.panel));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8.f, 0.f));
    // End runs after Begin whether or not it returns true, and the pops follow End.
    if (ImGui::Begin("##status_bar", nullptr, kPanelFlags)) {
        clicked =
            icon_toggle_button(pal, app.light_theme ? icons::MOON : icons::SUN,
                               app.light_theme ? "Switch to dark theme" : "Switch to light theme")
                .clicked;
        note_item_rect("theme_switch");
        ImGui::SameLine();
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(app.status.c_str());
    }
    ImGui::End();
    // Pops the three style variables pushed above.
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor();
    return clicked;
}

void draw_interim_central_panel(UiContext&, const Palette& pal, ViewerApp& app, bool has_data) {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->WorkPos);
    ImGui::SetNextWindowSize(ImVec2(vp->WorkSize.x, vp->WorkSize.y - kStatusHeight));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imgui_u32(pal.bg));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16.f, 4.f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
    if (ImGui::Begin("##central_panel", nullptr, kPanelFlags)) {
        ImGui::Dummy(ImVec2(0.f, 8.f));
        // Both scan buttons are greyed while a scan runs; EndDisabled comes after their actions.
        ImGui::BeginDisabled(app.scanning);
        const bool scan_computer =
            primary_button(pal, icons::MAGNIFYING_GLASS, "SCAN COMPUTER").clicked;
        note_item_rect("scan_computer");
        ImGui::SameLine();
        const bool scan_folder = secondary_button(pal, "Scan a Drive / Folder...").clicked;
        note_item_rect("scan_folder");
        // The computer scan is started with no folder; the folder button opens the picker instead.
        if (scan_computer) start_scan(app, std::nullopt);
        if (scan_folder) pick_scan_folder(app);
        ImGui::EndDisabled();

        if (app.scanning) {
            float fraction =
                app.progress_total ? float(app.progress_done) / float(app.progress_total) : 0.f;
            // A width of -1 stretches the bar over the window's remaining width.
            ImGui::ProgressBar(fraction, ImVec2(-1.f, 0.f));
            ImGui::TextUnformatted(app.progress_text.c_str());
        }
        // The counts are the filtered lists' sizes, shown once there is data or any profile was
        // found.
        if (has_data || !app.profiles.empty()) {
            ImGui::Separator();
            ImGui::Text(
                "%s",
                fmt::format(
                    "History {}  \u00B7  Bookmarks {}  \u00B7  Downloads {}  \u00B7  Extensions {}",
                    format_thousands(app.filtered_history.size()),
                    format_thousands(app.filtered_bookmarks.size()),
                    format_thousands(app.filtered_downloads.size()),
                    format_thousands(app.filtered_extensions.size()))
                    .c_str());
            for (const ProfileInfo& p : app.profiles)
                ImGui::BulletText("%s", fmt::format("{} / {}", p.browser, p.profile).c_str());
        }
        if (!app.warnings.empty()) {
            std::string header =
                fmt::format("\u26A0  {} extraction warning{} (click to expand)",
                            app.warnings.size(), app.warnings.size() == 1 ? "" : "s");
            // The "###warnings" id ignores the visible text, so the header keeps its open state
            // when the count changes.
            const bool open = ImGui::CollapsingHeader(fmt::format("{}###warnings", header).c_str());
            note_item_rect("warnings");
            if (open) {
                for (const std::string& w : app.warnings) ImGui::TextUnformatted(w.c_str());
            }
        }
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
    ImGui::PopStyleColor();
}

}  // namespace corvane
