// On Windows this computer's browsers keep their profiles in the Windows
// layouts.
#include "discovery/discovery.h"

namespace corvane {

ProfileList discover_local_profiles() { return discover_windows_local_profiles(); }

}  // namespace corvane
