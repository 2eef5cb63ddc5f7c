#include "about/about_state.h"

#include "platform/env.h"

namespace corvane {

AboutState new_about_state() {
    AboutState state;
    state.settings = load_settings();
    // A test server stands in for the product's through the environment;
    // only an HTTPS address is taken, as curl is allowed nothing else.
    if (auto base = env_var(SERVER_BASE_ENV); base && base->starts_with("https://"))
        state.services.server_base = *base;
    return state;
}

}  // namespace corvane
