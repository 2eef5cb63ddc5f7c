// The About window: the host's product name and version, the update check
// with automatic install, the display-timezone picker and the feature-request
// form, in one floating window drawn with Dear ImGui.
//
// The host owns one AboutState, sets `open` when the user asks for the
// window, calls poll_about_install (about_actions.h) in every frame and
// about_window in every frame while `open` is set. GUI thread only.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <string_view>

#include "about/about_actions.h"
#include "about/about_state.h"
#include "platform/window_runner.h"
#include "theme/palette.h"

namespace corvane {

// Takes the workers' results (install first, then update and request), asks
// for a repaint in 120 ms while a check or a request runs, draws the window
// and returns what its controls asked for; the caller acts on that with
// act_on_about (about_actions.h), so a click changes the state only there.
// Only the request form's two text boxes edit the state as they are typed
// in. `version` is the running version text. The close control and the
// Close button report `close`; running work goes on.
AboutClicks about_window(UiContext& ui, AboutState& state, const Palette& p,
                         std::string_view display_name, std::string_view version);

// The pieces, each drawing into the current region and adding its clicks
// to `out`.
void about_window_contents(AboutState& state, const Palette& p, std::string_view display_name,
                           std::string_view version, float height_limit, AboutClicks& out);
void about_body(AboutState& state, const Palette& p, std::string_view display_name,
                std::string_view version, AboutClicks& out);
void about_header(const Palette& p, std::string_view display_name, std::string_view version);
void about_footer(const Palette& p, AboutClicks& out);
void update_section(const AboutState& state, const Palette& p, AboutClicks& out);
void timezone_section(const AboutState& state, const Palette& p, AboutClicks& out);
void feature_request_section(AboutState& state, const Palette& p, AboutClicks& out);

// The timezone combo: draws it and its popup, and returns the id picked
// this frame, if any. Picking is applied by the caller.
std::optional<std::string_view> timezone_combo(const Settings& settings, const Palette& p);

// The popup's screen rectangle in the last frame it was shown, for tests.
ImRect last_timezone_popup_rect();

}  // namespace corvane
