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
    const RowLabels labels = row_labels(profile);
    read_firefox_database(profile, labels, out);
    guarded_step(out.warnings, "extensions", out.extensions,
                 [&] { read_firefox_addons(profile, labels, out); });
    return out;
}

}  // namespace corvane
