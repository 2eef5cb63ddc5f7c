// What the About window does, apart from drawing: taking the workers'
// results, starting them, and the setting changes. No ImGui; the window's
// drawing calls these, and tests call them directly.
//
// Receiving never blocks. An empty channel and one whose sender is gone
// without a result both change nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "about/about_state.h"
#include "platform/repaint.h"

namespace corvane {

// Takes a waiting update status: update_status becomes it, checking is
// cleared and the receiver released.
void poll_update_result(AboutState& state);

// Takes a waiting install outcome: install_result becomes it, downloading is
// cleared and the receiver released. A success ends the process at once
// (end_process_after_install): the updater started by the worker replaces
// and restarts the program. The host calls this in every frame, whether or
// not the window is open, so a success is never held back until the window
// is next opened.
void poll_about_install(AboutState& state);

// Takes a waiting feature-request outcome: sending is cleared, the receiver
// released, the form texts emptied on success, and request_result set. The
// form stays as it is.
void poll_request_result(AboutState& state);

// Start a worker: a new channel whose receiver replaces any held one, the
// busy flag set (a request also clears request_result). The previous status
// and install result stay until the new result is taken. When no thread can
// be started nothing changes, so the button stays usable.
void start_update_check_from(AboutState& state, std::string_view product_id,
                             std::string_view version, const RepaintHandle& repaint);
void start_auto_install_from(AboutState& state, std::string_view product_id,
                             std::string_view version, const RepaintHandle& repaint);
// Sends email and request with white space removed at both ends; the form
// keeps them as typed.
void start_feature_request_from(AboutState& state, std::string_view product_id,
                                std::string_view version, const RepaintHandle& repaint);

// What the About window's controls asked for in one frame. The window only
// draws and reports; act_on_about does what was asked.
struct AboutClicks {
    bool check_update = false;        // CHECK FOR UPDATES
    bool install = false;             // DOWNLOAD AND INSTALL
    bool open_page = false;           // GO TO DOWNLOAD PAGE, Open page instead
    std::optional<bool> weekly;       // the weekly-check box, switched to this
    std::optional<std::string> zone;  // a zone picked in the timezone list
    bool open_form = false;           // REQUEST A FEATURE
    bool submit = false;              // Submit
    bool cancel_form = false;         // Cancel
    bool close = false;               // Close, or the window's close control
    friend bool operator==(const AboutClicks&, const AboutClicks&) = default;
};

// Acts on `clicks`, in this order: the weekly flag, the picked zone, the
// update check, the install, the product page, the form's open, submit and
// cancel, and last the window's close (so work started by a click of the
// same frame goes on after the window closes).
void act_on_about(AboutState& state, const AboutClicks& clicks, std::string_view product_id,
                  std::string_view version, const RepaintHandle& repaint);

// The worker buttons' texts: the busy text while their worker runs.
std::string_view check_button_text(const AboutState& state);
std::string_view install_button_text(const AboutState& state);
std::string_view submit_button_text(const AboutState& state);

// Enabled rules of the three worker buttons.
bool check_enabled(const AboutState& state);
bool install_enabled(const AboutState& state);
// Not sending, and the request is not blank.
bool submit_enabled(const AboutState& state);

// The form's buttons: both clear request_result; the texts stay.
void open_request_form(AboutState& state);
void cancel_request_form(AboutState& state);

// Stores the weekly flag and rewrites settings.ini (a failed save is
// ignored; the value holds for the run). Starts no check.
void set_check_updates_weekly(AboutState& state, bool on);

// Stores `zone_id` as display_timezone (also when it equals the stored one),
// rewrites settings.ini (failure ignored) and tells the host through
// on_display_timezone.
void pick_display_timezone(AboutState& state, std::string_view zone_id);

// Opens the product page through open_url.
void open_product_page(AboutState& state);

// The window's maximum height on a screen `screen_height` points high, and
// the scroll area's under that limit.
float about_height_limit(float screen_height);
float about_scroll_height(float height_limit);

// Ends the process with status 0 after a successful install: removes the
// process's own temporary files that are still live, then exits without
// running static destructors, which detached workers may still be using.
[[noreturn]] void end_process_after_install();

}  // namespace corvane
