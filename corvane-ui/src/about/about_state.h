// What the About window keeps between frames. The window itself and its
// sections (settings, update check, feature request) are not built yet; the
// host only opens and closes it through `open`.
#pragma once

namespace corvane {

struct AboutState {
    bool open = false;
};

// Builds the state the host keeps for the About window.
AboutState new_about_state();

}  // namespace corvane
