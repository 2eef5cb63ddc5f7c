/*
 * Gives the time-range labels and each table's starting sort, taken from the artifact descriptions
 * rather than written per table.
 */
#include "main/model/viewer_app.h"

#include "main/model/artifacts.h"

namespace corvane {

const char* time_filter_label(TimeFilter filter) {
    switch (filter) {
        case TimeFilter::AllTime:
            return "All time";
        case TimeFilter::Today:
            return "Today";
        case TimeFilter::Last7Days:
            return "Last 7 days";
        case TimeFilter::Last30Days:
            return "Last 30 days";
        case TimeFilter::Last90Days:
            return "Last 90 days";
        case TimeFilter::LastYear:
            return "Last year";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

std::array<SortState, 4> initial_sort_states() {
    std::array<SortState, 4> out;
    for_each_artifact([&](auto artifact) {
        using Artifact = decltype(artifact);
        const auto& column = Artifact::COLUMNS[Artifact::INITIAL_SORT];
        // Stored at the artifact's Tab value, so the array follows Tab order; descending only when
        // that column's first click sorts down.
        out[static_cast<std::size_t>(Artifact::TAB)] = {
            {Artifact::TAB, Artifact::INITIAL_SORT}, column.first_click == FirstClick::Descending};
    });
    return out;
}

}  // namespace corvane
