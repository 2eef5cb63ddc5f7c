#include "main/model/viewer_app.h"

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
    return "";
}

}  // namespace corvane
