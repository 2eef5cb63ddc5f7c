// The display zones the About window offers, and how a stored choice reads.
// No ImGui: the host applies the same effective zone the picker shows.
#pragma once

#include <array>
#include <string_view>

#include "about/settings.h"

namespace corvane {

struct TimezoneChoice {
    std::string_view label;  // shown
    std::string_view id;     // stored in display_timezone; empty: the system's zone
};

inline constexpr std::array<TimezoneChoice, 19> TIMEZONE_CHOICES{{
    {"UTC", "UTC"},
    {"System local (auto-detect)", ""},
    {"Pacific - Los Angeles (PST/PDT)", "America/Los_Angeles"},
    {"Pacific - Vancouver", "America/Vancouver"},
    {"Mountain - Denver (MST/MDT)", "America/Denver"},
    {"Central - Chicago (CST/CDT)", "America/Chicago"},
    {"Eastern - New York (EST/EDT)", "America/New_York"},
    {"Eastern - Toronto", "America/Toronto"},
    {"Atlantic - Halifax", "America/Halifax"},
    {"UTC - London (GMT/BST)", "Europe/London"},
    {"Central Europe - Paris (CET/CEST)", "Europe/Paris"},
    {"Eastern Europe - Helsinki", "Europe/Helsinki"},
    {"Israel - Jerusalem", "Asia/Jerusalem"},
    {"India - Kolkata (IST)", "Asia/Kolkata"},
    {"Singapore", "Asia/Singapore"},
    {"Hong Kong", "Asia/Hong_Kong"},
    {"Japan - Tokyo (JST)", "Asia/Tokyo"},
    {"Australia - Sydney (AEST/AEDT)", "Australia/Sydney"},
    {"New Zealand - Auckland", "Pacific/Auckland"},
}};

// The stored id, or the empty id when none is stored.
std::string_view current_timezone_id(const Settings& settings);

// The row whose id equals the current id byte for byte, or none.
const TimezoneChoice* selected_timezone_choice(const Settings& settings);

// What the closed picker shows: the selected row's label; "UTC" for a stored
// id that no row has.
std::string_view shown_timezone_label(const Settings& settings);

// The zone times are displayed in, as the picker shows it: the selected
// row's id (empty: the system's zone), "UTC" for a stored id no row has.
std::string_view effective_display_timezone(const Settings& settings);

}  // namespace corvane
