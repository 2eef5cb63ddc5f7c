#include "discovery.h"

namespace corvane {

std::vector<ProfileInfo> discover_local_profiles() { return {}; }

std::vector<ProfileInfo> discover_profiles_under_root(const std::filesystem::path&) { return {}; }

}  // namespace corvane
