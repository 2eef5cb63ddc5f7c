/*
 * Draws the feature-request part of the About window. It shows a heading and a warning, then
 * either a button asking to open the form or, while the form is open, the e-mail and request
 * boxes, the submit and cancel row, and the last send's outcome. The two text boxes write straight
 * into the state strings as the user types. Every button only sets a flag in AboutClicks for the
 * caller to act on.
 */
#include <imgui.h>
#include <imgui_stdlib.h>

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

constexpr const char* kEmailHint = "you@example.com";
constexpr const char* kRequestHint = "What would make this tool more useful for your work?";

// The text boxes' colours, for these boxes only.
struct BoxColours {
    // Pushes two colours here and pops the same two in the destructor, so the style stack stays
    // balanced around one text box.
    explicit BoxColours(const Palette& p) {
        ImGui::PushStyleColor(ImGuiCol_FrameBg, to_imgui_vec4(p.surface));
        ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec4(p.text));
    }
    ~BoxColours() { ImGui::PopStyleColor(2); }
};

void feature_request_email_field(AboutState& state, const Palette& p) {
    BoxColours colours(p);
    // A width of -FLT_MIN stretches the field to the region's right edge.
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputTextWithHint("##feature_email", kEmailHint, &state.email);
    // Called right after the box so that the recorded rectangle is this box's.
    note_item_rect("about_email");
}

void feature_request_text_box(AboutState& state, const Palette& p) {
    BoxColours colours(p);
    const ImGuiStyle& style = ImGui::GetStyle();
    // Four lines of text plus the frame padding above and below: a line height of 16 and padding
    // of 3 gives 70.
    const ImVec2 size(-FLT_MIN, ImGui::GetTextLineHeight() * 4 + style.FramePadding.y * 2);
    ImGui::InputTextMultiline("##feature_request", &state.request, size);
    note_item_rect("about_request");
    // The toolkit's multi-line box has no hint of its own: paint it where the
    // first line of text would start while the box is empty.
    if (state.request.empty()) {
        // The hint starts where the first typed character would, inside the frame padding.
        const ImVec2 at(ImGui::GetItemRectMin().x + style.FramePadding.x,
                        ImGui::GetItemRectMin().y + style.FramePadding.y);
        // Drawn after the box so that it lies on top of the box's background, in the disabled text
        // colour.
        ImGui::GetWindowDrawList()->AddText(at, ImGui::GetColorU32(ImGuiCol_TextDisabled),
                                            kRequestHint);
    }
}

void feature_request_submit_row(const AboutState& state, const Palette& p, AboutClicks& out) {
    // The label and enabled state come from the state; while disabled, the button ignores clicks,
    // so no submit is reported.
    if (accent_button(p, "about_submit", submit_button_text(state), DARK_GREEN, 12, 6,
                      ImVec2(110, 28), submit_enabled(state))
            .clicked)
        out.submit = true;
    ImGui::SameLine();
    // Cancel only reports cancel_form; closing the form and any other effect happen in the caller.
    if (plain_accent_button(p, "about_cancel", "Cancel").clicked) out.cancel_form = true;
}

}  // namespace

void feature_request_section(AboutState& state, const Palette& p, AboutClicks& out) {
    label("FEATURE REQUESTS", 11, p.accent);
    gap(2);
    wrapped(
        "Have an idea? Send it straight to the team. Plain text only - never paste case material "
        "or evidence into this box.",
        11, p.text_muted);
    gap(6);
    // With the form closed, only the open button is drawn, and the previous result is not shown.
    if (!state.request_form_open) {
        if (plain_accent_button(p, "about_request_feature", "REQUEST A FEATURE").clicked)
            out.open_form = true;
        return;
    }
    label("Your email (optional)", 11, p.text_muted);
    feature_request_email_field(state, p);
    gap(4);
    label("Your request", 11, p.text_muted);
    feature_request_text_box(state, p);
    gap(6);
    feature_request_submit_row(state, p, out);
    // Before the first send finishes there is no result, and nothing follows the button row.
    if (!state.request_result) return;
    gap(4);
    const float body = text_style("Body")->size;
    // A failure is shown in red; any other outcome is shown as received, in green.
    if (*state.request_result == Outcome::Failure)
        label("\u26A0 Could not send. Check your internet connection and try again.", body, p.red);
    else
        label("\u25CF Thanks - request received.", body, p.green);
}

}  // namespace corvane
