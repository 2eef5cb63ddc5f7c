// On Linux (and any other system but Windows) this computer's browsers keep
// their profiles in the Linux layouts.
#include "discovery/discovery.h"

namespace corvane {

ProfileList discover_local_profiles() { return discover_linux_local_profiles(); }

}  // namespace corvane
