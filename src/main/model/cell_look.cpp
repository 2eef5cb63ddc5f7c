/*
 * Builds the CellLook of every table column from a row and the display zone. Most cells go through
 * one of two builders: text_cell (proportional) or small_text (monospace), both at size 12. Time
 * cells format in the zone and then become small_text. Empty titles and names show a placeholder,
 * and absent times show a muted dash. Link, filename and description cells also set how the cell
 * senses clicks and what it shows on hover.
 */
#include "main/model/cell_look.h"

#include <fmt/format.h>

#include "main/model/number_text.h"
#include "main/model/time_text.h"
#include "platform/url_opener.h"
#include "theme/byte_size.h"

namespace corvane {
namespace {

// Proportional at size 12, with no click sensing and no hover text unless the caller gives them.
CellLook text_cell(std::string text, CellTone tone, CellSense sense = CellSense::None,
                   std::string hover = {}) {
    return {std::move(text), CellFont::Proportional, 12, tone, sense, std::move(hover)};
}

}  // namespace

// Text that is not a web URL falls back to small_text: same monospace font, but plain tone and no
// click.
CellLook link_cell(std::string_view url) {
    // Only what the opener will open looks and acts as a link.
    if (!is_web_url(url)) return small_text(url);
    return {std::string(url), CellFont::Monospace, 12,
            CellTone::Link,   CellSense::OpenLink, LINK_HOVER_TEXT};
}

CellLook small_text(std::string_view text) {
    return {std::string(text), CellFont::Monospace, 12, CellTone::Text, CellSense::None, {}};
}

// Only the shown text is local; the stored UTC value stays as it is, so sorting does not depend on
// the zone.
CellLook timestamp_cell(const UtcDateTime& t, const DisplayZone& zone) {
    return small_text(zone_time_text(t, zone));
}

CellLook when_cell(const HistoryRow& r, const DisplayZone& zone) {
    return timestamp_cell(r.when, zone);
}

CellLook title_cell(const HistoryRow& r, const DisplayZone&) {
    // An empty title shows "(no title)" rather than a blank cell.
    return text_cell(r.title.empty() ? std::string("(no title)") : r.title, CellTone::Text);
}

CellLook visits_cell(const HistoryRow& r, const DisplayZone&) {
    return small_text(format_thousands(r.visits));
}

CellLook added_cell(const BookmarkRow& r, const DisplayZone& zone) {
    return optional_timestamp_cell(r.added, zone);
}

CellLook folder_cell(const BookmarkRow& r, const DisplayZone&) {
    return text_cell(std::string(r.folder.view()), CellTone::TextMuted);
}

CellLook bookmark_name_cell(const BookmarkRow& r, const DisplayZone&) {
    return text_cell(r.name.empty() ? std::string("(unnamed)") : r.name, CellTone::Text);
}

CellLook started_cell(const DownloadRow& r, const DisplayZone& zone) {
    return timestamp_cell(r.start, zone);
}

CellLook filename_cell(const DownloadRow& r, const DisplayZone&) {
    // Senses clicks, and on hover shows the download's target path.
    return text_cell(r.filename, CellTone::Text, CellSense::Click, r.target_path);
}

CellLook size_cell(const DownloadRow& r, const DisplayZone&) {
    return small_text(format_byte_size(r.bytes));
}

CellLook state_cell(const DownloadRow& r, const DisplayZone&) {
    CellTone tone = CellTone::Text;
    // Matched as exact strings; any other state keeps the plain Text tone.
    if (r.state == "Complete")
        tone = CellTone::Green;
    else if (r.state == "Interrupted")
        tone = CellTone::Red;
    else if (r.state == "Cancelled")
        tone = CellTone::TextMuted;
    return text_cell(r.state, tone);
}

CellLook installed_cell(const ExtensionRow& r, const DisplayZone& zone) {
    return optional_timestamp_cell(r.installed, zone);
}

CellLook optional_timestamp_cell(const std::optional<UtcDateTime>& t, const DisplayZone& zone) {
    if (t) return timestamp_cell(*t, zone);
    // The muted dash stands for an absent time in both bookmarks and extensions.
    return text_cell("\u2014", CellTone::TextMuted);
}

CellLook extension_name_cell(const ExtensionRow& r, const DisplayZone&) {
    return text_cell(r.name, CellTone::Text);
}

CellLook version_cell(const ExtensionRow& r, const DisplayZone&) { return small_text(r.version); }

CellLook enabled_cell(const ExtensionRow& r, const DisplayZone&) {
    // A filled circle plus "enabled" in green, or an empty circle plus "disabled" muted.
    if (r.enabled) return text_cell("\u25CF enabled", CellTone::Green);
    return text_cell("\u25CB disabled", CellTone::TextMuted);
}

CellLook description_id_cell(const ExtensionRow& r, const DisplayZone&) {
    // With a description "Blocks ads" and id "abc" this gives "Blocks ads  ·  abc"; with no
    // description, just "abc".
    std::string text =
        r.description.empty() ? r.id : fmt::format("{}  \u00B7  {}", r.description, r.id);
    // Slightly smaller at size 11 and muted; it senses clicks, and its hover shows the id alone.
    return {std::move(text),     CellFont::Proportional, 11,
            CellTone::TextMuted, CellSense::Click,       r.id};
}

}  // namespace corvane
