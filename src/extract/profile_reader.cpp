#include "profile_reader.h"

namespace corvane {

ProfileArtifacts extract_profile(const ProfileInfo&) { return {}; }

}  // namespace corvane
