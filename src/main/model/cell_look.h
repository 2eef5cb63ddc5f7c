// What each table cell shows, decided from its row and the display zone: the text, the
// font, its size, the palette colour it takes (by role, since the palette
// belongs to the drawing), whether it senses clicks and what it shows on
// hover. Pure functions, so the artifacts' columns can name them and a test
// can check them without a frame; the table view resolves the colour and
// draws the result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "extract/datetime.h"
#include "extract/records.h"
#include "main/model/display_zone.h"

namespace corvane {

// The palette colour a cell is drawn in.
enum class CellTone : std::uint8_t { Text, TextMuted, Accent, Link, Green, Red };

enum class CellFont : std::uint8_t { Proportional, Monospace };

enum class CellSense : std::uint8_t {
    None,      // hover only (a cut text still shows whole in a tooltip)
    Click,     // senses clicks, but a click does nothing
    OpenLink,  // a primary click opens `text` as a URL
};

struct CellLook {
    std::string text;  // the whole text; drawing cuts it to the column
    CellFont font = CellFont::Proportional;
    float size = 12;
    CellTone tone = CellTone::Text;
    CellSense sense = CellSense::None;
    std::string hover_text;  // the cell's own hover text; empty for none
};

inline constexpr const char* LINK_HOVER_TEXT = "Click to open in your default browser";

// The shared cells. A link cell is a link only for an http or https URL
// (what the opener opens); any other text is drawn as plain small_text.
CellLook link_cell(std::string_view url);
CellLook small_text(std::string_view text);
CellLook timestamp_cell(const UtcDateTime& t, const DisplayZone& zone);
// The time, or the muted "no time" dash when there is none.
CellLook optional_timestamp_cell(const std::optional<UtcDateTime>& t, const DisplayZone& zone);

// The per-column cells take the display zone whether they show a time or
// not, so that every column's cell has one shape.

// Cells that read one field of any row type.
template <class Row>
CellLook browser_cell(const Row& r, const DisplayZone&) {
    return {std::string(r.browser), CellFont::Proportional, 12,
            CellTone::Accent,       CellSense::None,        {}};
}
template <class Row>
CellLook profile_cell(const Row& r, const DisplayZone&) {
    return {std::string(r.profile), CellFont::Proportional, 12,
            CellTone::TextMuted,    CellSense::None,        {}};
}
template <class Row>
CellLook url_cell(const Row& r, const DisplayZone&) {
    return link_cell(r.url);
}

CellLook when_cell(const HistoryRow& r, const DisplayZone& zone);
CellLook title_cell(const HistoryRow& r, const DisplayZone& zone);
CellLook visits_cell(const HistoryRow& r, const DisplayZone& zone);

CellLook added_cell(const BookmarkRow& r, const DisplayZone& zone);
CellLook folder_cell(const BookmarkRow& r, const DisplayZone& zone);
CellLook bookmark_name_cell(const BookmarkRow& r, const DisplayZone& zone);

CellLook started_cell(const DownloadRow& r, const DisplayZone& zone);
CellLook filename_cell(const DownloadRow& r, const DisplayZone& zone);
CellLook size_cell(const DownloadRow& r, const DisplayZone& zone);
CellLook state_cell(const DownloadRow& r, const DisplayZone& zone);

CellLook installed_cell(const ExtensionRow& r, const DisplayZone& zone);
CellLook extension_name_cell(const ExtensionRow& r, const DisplayZone& zone);
CellLook version_cell(const ExtensionRow& r, const DisplayZone& zone);
CellLook enabled_cell(const ExtensionRow& r, const DisplayZone& zone);
CellLook description_id_cell(const ExtensionRow& r, const DisplayZone& zone);

}  // namespace corvane
