#include "extract/profile_reader.h"

#include "extract/chromium_reader.h"
#include "extract/reader_steps.h"

namespace corvane {

ProfileArtifacts extract_profile(const ProfileInfo& profile) {
    ProfileArtifacts out;
    if (profile.family == BrowserFamily::Chromium) {
        extract_chromium_profile(profile, out);
        return out;
    }
    // Firefox family, Tor Browser included; it keeps no downloads we read.
    read_firefox_database(profile, out);
    read_firefox_addons(profile, out);
    return out;
}

}  // namespace corvane
