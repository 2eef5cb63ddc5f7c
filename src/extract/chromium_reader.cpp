/*
 * Runs the Chromium-family readers on one profile in a fixed order, the History database first,
 * then bookmarks and extensions, all sharing one set of row labels.
 */
#include "extract/chromium_reader.h"

#include "extract/reader_steps.h"

namespace corvane {

void extract_chromium_profile(const ProfileInfo& profile, ProfileArtifacts& out) {
    const RowLabels labels = row_labels(profile);
    read_chromium_database(profile, labels, out);
    guarded_step(out.warnings, "bookmarks", out.bookmarks,
                 [&] { read_chromium_bookmarks(profile, labels, out); });
    guarded_step(out.warnings, "extensions", out.extensions,
                 [&] { read_chromium_extensions(profile, labels, out); });
}

}  // namespace corvane
