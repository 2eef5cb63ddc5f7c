/*
 * Helpers that act for the About window without drawing anything. The start functions each launch
 * a worker, keep its receiver in AboutState and set a busy flag. The poll functions take at most
 * one result per call and clear that flag. act_on_about turns one frame's AboutClicks into these
 * calls, and the setting changes save at once.
 */
#include "about/about_actions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "about/text_rules.h"
#include "about/timezone_choices.h"
#include "about/workers.h"
#include "platform/temp_file.h"

namespace corvane {
namespace {

// The one waiting result of `rx`, releasing the receiver when there was one.
template <class T>
std::optional<T> take_result(std::optional<Receiver<T>>& rx) {
    if (!rx) return std::nullopt;
    TryRecv<T> got = rx->try_recv();
    if (got.status != RecvStatus::Message) return std::nullopt;
    rx.reset();
    return std::move(got.value);
}

}  // namespace

void poll_update_result(AboutState& state) {
    if (auto status = take_result(state.update_rx)) {
        state.update_status = std::move(*status);
        // Cleared only here, so the button stays disabled from the start of a check until its
        // status arrives.
        state.checking = false;
    }
}

void poll_about_install(AboutState& state) {
    if (auto outcome = take_result(state.install_rx)) {
        // Stored before the success exit, though the process ends before any frame can show it.
        state.install_result = *outcome;
        state.downloading = false;
        if (*outcome == Outcome::Success) end_process_after_install();
    }
}

void poll_request_result(AboutState& state) {
    if (auto outcome = take_result(state.request_rx)) {
        // The form texts are emptied only on Success. After any other outcome the user can resend
        // what they typed.
        state.sending = false;
        if (*outcome == Outcome::Success) {
            state.email.clear();
            state.request.clear();
        }
        state.request_result = *outcome;
    }
}

void start_update_check_from(AboutState& state, std::string_view product_id,
                             std::string_view version, const RepaintHandle& repaint) {
    auto rx =
        start_update_check(std::string(product_id), std::string(version), repaint, state.services);
    if (!rx) return;
    // Assigning drops any earlier receiver, so a result still pending from a previous check is
    // never taken.
    state.update_rx = std::move(rx);
    state.checking = true;
}

void start_auto_install_from(AboutState& state, std::string_view product_id,
                             std::string_view version, const RepaintHandle& repaint) {
    auto rx =
        start_auto_install(std::string(product_id), std::string(version), repaint, state.services);
    if (!rx) return;
    state.install_rx = std::move(rx);
    state.downloading = true;
}

void start_feature_request_from(AboutState& state, std::string_view product_id,
                                std::string_view version, const RepaintHandle& repaint) {
    auto rx = start_feature_request(std::string(product_id), std::string(version),
                                    std::string(kit_text::trim_white_space(state.email)),
                                    std::string(kit_text::trim_white_space(state.request)), repaint,
                                    state.services);
    if (!rx) return;
    state.request_rx = std::move(rx);
    state.sending = true;
    // Hides the previous outcome while the new request is in flight; poll_request_result sets it
    // again.
    state.request_result.reset();
}

std::string_view check_button_text(const AboutState& state) {
    return state.checking ? "CHECKING\u2026" : "CHECK FOR UPDATES";
}

std::string_view install_button_text(const AboutState& state) {
    return state.downloading ? "Downloading\u2026" : "Download and install";
}

std::string_view submit_button_text(const AboutState& state) {
    return state.sending ? "SENDING\u2026" : "SUBMIT";
}

bool check_enabled(const AboutState& state) { return !state.checking; }

bool install_enabled(const AboutState& state) { return !state.downloading; }

bool submit_enabled(const AboutState& state) {
    // A request of only spaces, such as "   ", trims to empty and keeps the button disabled.
    return !state.sending && !kit_text::trim_white_space(state.request).empty();
}

void open_request_form(AboutState& state) {
    state.request_form_open = true;
    state.request_result.reset();
}

void cancel_request_form(AboutState& state) {
    state.request_form_open = false;
    state.request_result.reset();
}

void set_check_updates_weekly(AboutState& state, bool on) {
    state.settings.check_updates_weekly = on;
    (void)save_settings(state.settings);
}

void pick_display_timezone(AboutState& state, std::string_view zone_id) {
    state.settings.display_timezone = std::string(zone_id);
    (void)save_settings(state.settings);
    // The callback is optional. It receives the zone derived from the saved settings, not
    // `zone_id` as passed.
    if (state.on_display_timezone)
        state.on_display_timezone(effective_display_timezone(state.settings));
}

void act_on_about(AboutState& state, const AboutClicks& clicks, std::string_view product_id,
                  std::string_view version, const RepaintHandle& repaint) {
    if (clicks.weekly) set_check_updates_weekly(state, *clicks.weekly);
    if (clicks.zone) pick_display_timezone(state, *clicks.zone);
    if (clicks.check_update) start_update_check_from(state, product_id, version, repaint);
    if (clicks.install) start_auto_install_from(state, product_id, version, repaint);
    if (clicks.open_page) open_product_page(state);
    if (clicks.open_form) open_request_form(state);
    // If submit and cancel arrive in one frame, the request starts and then the form closes;
    // `sending` stays set until the outcome is polled.
    if (clicks.submit) start_feature_request_from(state, product_id, version, repaint);
    if (clicks.cancel_form) cancel_request_form(state);
    if (clicks.close) state.open = false;
}

void open_product_page(AboutState& state) {
    if (state.open_url) state.open_url(product_page_url(state.services));
}

// A 800-point screen gives 740. A 400-point screen gives 340, which is raised to the 360 floor.
float about_height_limit(float screen_height) { return std::max(screen_height - 60.f, 360.f); }

// For the smallest limit of 360 this gives 260, so the 200 floor is reached only by limits under
// 300.
float about_scroll_height(float height_limit) { return std::max(height_limit - 100.f, 200.f); }

void end_process_after_install() {
    // Detached workers (a scan, a request) may still be running: exit
    // without static destructors under them, but take the evidence copies
    // and body files they would have removed.
    remove_live_temp_files();
    // std::_Exit does not flush stdio buffers, so pending output is written out first.
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace corvane
