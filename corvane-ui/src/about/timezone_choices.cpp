/*
 * Maps the stored display_timezone onto TIMEZONE_CHOICES by exact id match: a missing value reads
 * as the empty id, which is the system-local row, and an id that no row has falls back to UTC.
 */
#include "about/timezone_choices.h"

namespace corvane {

std::string_view current_timezone_id(const Settings& settings) {
    return settings.display_timezone ? std::string_view(*settings.display_timezone)
                                     : std::string_view();
}

const TimezoneChoice* selected_timezone_choice(const Settings& settings) {
    const std::string_view id = current_timezone_id(settings);
    for (const TimezoneChoice& choice : TIMEZONE_CHOICES)
        if (choice.id == id) return &choice;
    return nullptr;
}

std::string_view shown_timezone_label(const Settings& settings) {
    const TimezoneChoice* choice = selected_timezone_choice(settings);
    // A stored "Mars/Base" matches no row, so the label here and the zone below are both "UTC".
    return choice ? choice->label : std::string_view("UTC");
}

std::string_view effective_display_timezone(const Settings& settings) {
    const TimezoneChoice* choice = selected_timezone_choice(settings);
    return choice ? choice->id : std::string_view("UTC");
}

}  // namespace corvane
