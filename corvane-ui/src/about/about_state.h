// What the About window keeps between frames. Owned by the host, touched only
// on the GUI thread; it lives as long as the host window, so form texts, the
// last status and the last outcomes survive closing and reopening the window.
//
// Each worker kind has a receiver and a busy flag: both are set in the step
// that starts the worker and cleared in the step that takes its one result.
// The state is moved, never copied (the receivers are single-owner).
#pragma once

#include <optional>
#include <string>

#include "about/server.h"
#include "about/settings.h"
#include "about/update.h"
#include "platform/channel.h"

namespace corvane {

struct AboutState {
    bool open = false;

    std::optional<Receiver<UpdateStatus>> update_rx;
    std::optional<Receiver<Outcome>> install_rx;
    std::optional<Receiver<Outcome>> request_rx;

    std::optional<UpdateStatus> update_status;  // last check's result, replaced, never cleared
    bool checking = false;
    bool downloading = false;
    std::optional<Outcome> install_result;  // only a failure is ever seen

    bool request_form_open = false;
    std::string email;
    std::string request;
    bool sending = false;
    std::optional<Outcome> request_result;

    Settings settings;
    // Where the workers send their requests: the product's server unless a
    // test points it elsewhere.
    ServiceOptions services;
};

// A new state: settings from load_settings(), everything else as above.
AboutState new_about_state();

}  // namespace corvane
