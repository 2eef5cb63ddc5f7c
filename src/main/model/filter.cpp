/*
 * Rebuilds each artifact's filtered index list. time_filter_cutoff turns the selected range into
 * an earliest allowed instant. A single RowTest then bundles the browser set, that cutoff and the
 * search needle and is run over every table in turn. filter_table clears each list and appends the
 * indices of passing rows in row order. The same RowTest object, with its cached browser answer
 * and scratch buffer, carries over from one table to the next.
 */
#include "main/model/filter.h"

#include <array>
#include <chrono>
#include <set>
#include <string>
#include <string_view>

#include "main/model/artifacts.h"
#include "main/model/display_zone.h"
#include "main/text/text_search.h"

namespace corvane {
namespace {

std::optional<UtcDateTime> today_cutoff(const UtcDateTime& now, const DisplayZone& zone) {
    const std::optional<ClockReading> local = zone_reading(zone, now);
    // std::chrono::year holds only -32767..32767, so a reading outside that range yields no
    // cutoff.
    if (!local || local->year < -32767 || local->year > 32767) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(local->year)},
                                           std::chrono::month{local->month},
                                           std::chrono::day{local->day}};
    // The current day is taken from the zone's own reading of now, and its midnight is then found
    // in the same zone.
    const Midnight midnight = zone_midnight(zone, date);
    // A skipped or doubled midnight has no single instant to cut at, so
    // nothing is cut.
    if (midnight.kind != MidnightKind::Single) return std::nullopt;
    return utc_from_unix(midnight.instant.time_since_epoch().count());
}

// The ranges are whole days of seconds, so stepping the date back is exact
// and cannot overflow.
UtcDateTime days_before(const UtcDateTime& now, int days) {
    // Only the date moves, so the time of day and the nanosecond of now are kept seven, thirty,
    // ninety or 365 days earlier.
    return UtcDateTime{now.date - std::chrono::days{days}, now.second_of_day, now.nanosecond};
}

// The three tests of one run, cheapest first.
class RowTest {
  public:
    RowTest(const std::set<std::string>& browsers, std::optional<UtcDateTime> cutoff,
            std::string_view search)
        : browsers_(browsers), cutoff_(cutoff), needle_(make_search_needle(search)) {}

    // Rows arrive in long runs of one profile, so the last label's answer is
    // kept to spare most set lookups.
    bool browser_passes(std::string_view browser) {
        // An empty set means no browser is deselected.
        if (browsers_.empty()) return true;
        if (!have_last_ || browser != last_browser_) {
            // The label is copied because the view points into a row that the next call no longer
            // refers to.
            last_browser_ = browser;
            last_selected_ = browsers_.contains(last_browser_);
            have_last_ = true;
        }
        return last_selected_;
    }

    // A time equal to the cutoff passes; only earlier ones fail.
    bool time_passes(const UtcDateTime& t) const { return !cutoff_ || !(t < *cutoff_); }
    bool time_passes(const std::optional<UtcDateTime>& t) const {
        // An absent time fails any cutoff and passes only when there is none.
        return !cutoff_ || (t && !(*t < *cutoff_));
    }

    template <std::size_t N>
    bool text_passes(const std::array<std::string_view, N>& fields) {
        if (needle_.text.empty()) return true;
        for (std::string_view field : fields)
            if (folded_contains(field, needle_, scratch_)) return true;
        return false;
    }

  private:
    const std::set<std::string>& browsers_;
    std::optional<UtcDateTime> cutoff_;
    SearchNeedle needle_;
    std::string scratch_;
    std::string last_browser_;
    bool last_selected_ = false;
    bool have_last_ = false;
};

template <class Artifact>
void filter_table(ViewerApp& app, RowTest& test) {
    const auto& rows = Artifact::rows(app);
    std::vector<std::size_t>& out = Artifact::filtered(app);
    out.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // The && chain stops at the first failing test, so the text search runs only on rows that
        // passed the browser and time tests.
        if (test.browser_passes(row.browser) && test.time_passes(Artifact::time_field(row)) &&
            test.text_passes(Artifact::searched_fields(row)))
            out.push_back(i);
    }
}

}  // namespace

std::optional<UtcDateTime> time_filter_cutoff(TimeFilter filter, const UtcDateTime& now,
                                              const DisplayZone& zone) {
    switch (filter) {
        case TimeFilter::AllTime:
            return std::nullopt;
        case TimeFilter::Today:
            return today_cutoff(now, zone);
        case TimeFilter::Last7Days:
            return days_before(now, 7);
        case TimeFilter::Last30Days:
            return days_before(now, 30);
        case TimeFilter::Last90Days:
            return days_before(now, 90);
        case TimeFilter::LastYear:
            return days_before(now, 365);
    }
    // Reached only by a value outside the enumerators, which then cuts nothing.
    return std::nullopt;
}

void refilter_rows(ViewerApp& app, const UtcDateTime& now) {
    // "Today" still begins at the operating system's midnight, whatever zone
    // the cells show.
    RowTest test(app.selected_browsers, time_filter_cutoff(app.time_filter, now, DisplayZone{}),
                 app.search);
    for_each_artifact([&](auto artifact) { filter_table<decltype(artifact)>(app, test); });
}

// utc_now is read once, so all tables share the same cutoff.
void refilter_rows(ViewerApp& app) { refilter_rows(app, utc_now()); }

}  // namespace corvane
