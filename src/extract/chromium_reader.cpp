#include "extract/chromium_reader.h"

#include "extract/reader_steps.h"

namespace corvane {

void extract_chromium_profile(const ProfileInfo& profile, ProfileArtifacts& out) {
    read_chromium_database(profile, out);
    read_chromium_bookmarks(profile, out);
    read_chromium_extensions(profile, out);
}

}  // namespace corvane
