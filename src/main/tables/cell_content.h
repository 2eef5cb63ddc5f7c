// What each table cell shows: its text, font, size, colour, whether it
// senses clicks and what it shows on hover. Pure functions of the row and
// the frame's Palette, so they are tested without a frame; cells.h draws
// the result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "extract/datetime.h"
#include "extract/records.h"
#include "theme/palette.h"
#include "theme/visuals.h"

namespace corvane {

enum class CellSense : std::uint8_t {
    None,      // hover only (a cut text still shows whole in a tooltip)
    Click,     // senses clicks, but a click does nothing
    OpenLink,  // a primary click opens `text` as a URL
};

struct CellContent {
    std::string text;  // the whole text; drawing cuts it to the column
    FontFamily family = FontFamily::Proportional;
    float size = 12;
    Color32 color;
    CellSense sense = CellSense::None;
    std::string hover_text;  // the cell's own hover text; empty for none
};

inline constexpr const char* LINK_HOVER_TEXT = "Click to open in your default browser";

// The shared cells.
CellContent link_cell(const Palette& p, std::string_view url);
CellContent small_text(const Palette& p, std::string_view text);
CellContent timestamp_cell(const Palette& p, const UtcDateTime& t);
// The time, or the muted "no time" dash when there is none.
CellContent optional_timestamp_cell(const Palette& p, const std::optional<UtcDateTime>& t);

// The body cells, one per column (see the tables' cell rows in
// table_views.cpp). browser_cell and profile_cell serve all four tables.
template <class Row>
CellContent browser_cell(const Palette& p, const Row& r) {
    return {std::string(r.browser), FontFamily::Proportional, 12, p.accent, CellSense::None, {}};
}
template <class Row>
CellContent profile_cell(const Palette& p, const Row& r) {
    return {std::string(r.profile), FontFamily::Proportional, 12,
            p.text_muted,           CellSense::None,          {}};
}
template <class Row>
CellContent url_cell(const Palette& p, const Row& r) {
    return link_cell(p, r.url);
}

CellContent when_cell(const Palette& p, const HistoryRow& r);
CellContent title_cell(const Palette& p, const HistoryRow& r);
CellContent history_url_cell(const Palette& p, const HistoryRow& r);
CellContent visits_cell(const Palette& p, const HistoryRow& r);

CellContent added_cell(const Palette& p, const BookmarkRow& r);
CellContent folder_cell(const Palette& p, const BookmarkRow& r);
CellContent bookmark_name_cell(const Palette& p, const BookmarkRow& r);

CellContent started_cell(const Palette& p, const DownloadRow& r);
CellContent filename_cell(const Palette& p, const DownloadRow& r);
CellContent size_cell(const Palette& p, const DownloadRow& r);
CellContent state_cell(const Palette& p, const DownloadRow& r);

CellContent installed_cell(const Palette& p, const ExtensionRow& r);
CellContent extension_name_cell(const Palette& p, const ExtensionRow& r);
CellContent version_cell(const Palette& p, const ExtensionRow& r);
CellContent enabled_cell(const Palette& p, const ExtensionRow& r);
CellContent description_id_cell(const Palette& p, const ExtensionRow& r);

// The part of `text` a row can show on its one line: everything before the
// first LF or CR, with each TAB as a blank. `cut` is set when a line break
// ended it early.
struct OneLine {
    std::string text;
    bool cut = false;
};
OneLine one_line(std::string_view text);

}  // namespace corvane
