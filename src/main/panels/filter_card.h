// The filter card's contents: the search box, the time range and the browser
// chips that narrow all four tables at once, and Clear, which resets them.
// Drawing it changes nothing: it returns the edits of the frame, and the
// frame applies them (apply_filter_edits), which marks the lists stale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "main/model/viewer_app.h"
#include "theme/palette.h"

namespace corvane {

inline constexpr const char* SEARCH_HINT =
    "title \u00B7 url \u00B7 folder \u00B7 profile "
    "\u00B7 browser \u00B7 extension";
inline constexpr const char* SELECTION_HINT = "(empty selection = all browsers)";

// True while any filter input narrows the tables: a search text (blanks
// count), a time range other than all time, or a selected browser.
bool any_filter_set(const ViewerApp& app);

// Empties the search and the browser selection, sets all time, marks dirty.
void clear_filters(ViewerApp& app);

// Switches one browser's chip: adds or removes `label`, marks dirty.
void toggle_browser(ViewerApp& app, const std::string& label);

// A chip's text: "● " before the label while it is switched on.
std::string chip_text(std::string_view label, bool on);

// The name a chip is found by in tests: "chip_" and the label, blanks as "_".
std::string chip_name(std::string_view label);

// Sets the time range; marks dirty only when it changes.
void choose_time_filter(ViewerApp& app, TimeFilter filter);

// The filter card's edits in one frame; each set only when it happened.
struct FilterEdits {
    std::optional<std::string> search;           // the search box's new text
    std::optional<TimeFilter> time_filter;       // a time range chosen (another one)
    std::optional<std::string> toggled_browser;  // the chip clicked
    bool clear = false;                          // Clear
    friend bool operator==(const FilterEdits&, const FilterEdits&) = default;
};

// Applies `edits` in the order above: the search text, the time range, the
// chip, then Clear.
void apply_filter_edits(ViewerApp& app, const FilterEdits& edits);

// Draws the card's contents into the current region (the central panel puts
// the card frame around it) and returns its edits.
FilterEdits draw_filter_card(const Palette& p, const ViewerApp& app);

}  // namespace corvane
