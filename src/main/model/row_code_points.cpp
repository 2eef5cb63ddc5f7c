/*
 * Walks every row of one profile's four tables and its warnings, handing each text field to
 * note_code_points so that all of them land in the caller's one set.
 */
#include "main/model/row_code_points.h"

#include <initializer_list>
#include <string_view>

namespace corvane {
namespace {

void note_all(CodePointSet& set, std::initializer_list<std::string_view> texts) {
    for (std::string_view t : texts) note_code_points(set, t);
}

}  // namespace

void note_row_code_points(CodePointSet& set, const ProfileArtifacts& a) {
    for (const HistoryRow& r : a.history) note_all(set, {r.browser, r.profile, r.url, r.title});
    for (const BookmarkRow& r : a.bookmarks)
        note_all(set, {r.browser, r.profile, r.folder, r.name, r.url});
    for (const DownloadRow& r : a.downloads)
        note_all(set, {r.browser, r.profile, r.filename, r.target_path, r.url, r.state, r.mime});
    for (const ExtensionRow& r : a.extensions)
        note_all(set, {r.browser, r.profile, r.id, r.name, r.version, r.description});
    // Warnings are noted as well; each is a single text, so it goes to note_code_points directly
    // instead of through note_all.
    for (const std::string& w : a.warnings) note_code_points(set, w);
}

}  // namespace corvane
