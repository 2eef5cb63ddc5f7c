#include "about/about_state.h"

namespace corvane {

AboutState new_about_state() { return AboutState{}; }

}  // namespace corvane
