/*
 * Makes a fresh About window state with the saved settings loaded.
 */
#include "about/about_state.h"

namespace corvane {

AboutState new_about_state() {
    AboutState state;
    state.settings = load_settings();
    return state;
}

}  // namespace corvane
