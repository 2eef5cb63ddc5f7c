// Reads one browser profile into rows and warnings.
#pragma once

#include "extract/records.h"

namespace corvane {

// Reads the profile's history, bookmarks, downloads (Chromium family only) and
// extensions. Never fails as a whole: each failed step adds one warning text
// and the next step runs. Nothing under the profile folder is written.
ProfileArtifacts extract_profile(const ProfileInfo& profile);

}  // namespace corvane
