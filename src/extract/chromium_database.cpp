// History and downloads of a Chromium-family profile, from one copy of its
// "History" database.
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "extract/browser_time.h"
#include "extract/chromium_reader.h"
#include "extract/reader_steps.h"
#include "extract/sqlite_query.h"
#include "extract/windows_path.h"

namespace corvane {
namespace {

constexpr std::string_view kHistorySql =
    "SELECT url, title, visit_count, last_visit_time FROM urls WHERE last_visit_time > 0";

// A download's URL is the last entry of its redirect chain. The rows are
// put newest first by the reader (newest_first), not by an ORDER BY: the
// library's sorter would hold every row's URL once per row, a chain entry
// that many downloads meet included (gigabytes for one 1 MiB URL that
// thousands of downloads share), where the rows hold it once.
constexpr std::string_view kDownloadsSql =
    "SELECT d.target_path, d.start_time, IFNULL(d.total_bytes,0), IFNULL(d.state,0), "
    "IFNULL(d.mime_type,''), (SELECT c.url FROM downloads_url_chains c WHERE c.id = d.id "
    "ORDER BY c.chain_index DESC LIMIT 1) FROM downloads d";

// Newest first; downloads that started at the same time keep the table's
// order. Sorting in place needs no memory when none is to be had.
void newest_first(std::vector<DownloadRow>& downloads) {
    std::stable_sort(downloads.begin(), downloads.end(),
                     [](const DownloadRow& a, const DownloadRow& b) { return a.start > b.start; });
}

// Downloads whose chains end in the same URL share it through `urls` (the
// chain table may give many downloads one entry).
std::optional<DownloadRow> read_download_row(sqlite3_stmt* row, const RowLabels& labels,
                                             SharedTextPool& urls) {
    auto target_path = read_text(row, 0);
    if (!target_path) return std::nullopt;
    auto t = read_integer(row, 1);
    if (!t) return std::nullopt;
    auto url = read_optional_text(row, 5);
    if (!url) return std::nullopt;
    auto start = chromium_time(*t);
    if (!start) return std::nullopt;
    std::string_view name = windows_file_name(*target_path);
    std::string filename(name.empty() ? std::string_view(*target_path) : name);
    return DownloadRow{labels.browser,
                       labels.profile,
                       std::move(filename),
                       std::move(*target_path),
                       *url ? urls.get(std::move(**url)) : SharedText(),
                       download_state_label(read_integer(row, 3).value_or(0)),
                       read_text(row, 4).value_or(std::string()),
                       static_cast<std::uint64_t>(read_integer(row, 2).value_or(0)),
                       *start};
}

}  // namespace

std::string download_state_label(std::int64_t state) {
    switch (state) {
        case 0:
            return "In progress";
        case 1:
            return "Complete";
        case 2:
            return "Cancelled";
        case 3:
        case 4:
            return "Interrupted";
        default:
            return fmt::format("State {}", state);
    }
}

void read_chromium_database(const ProfileInfo& profile, const RowLabels& labels,
                            ProfileArtifacts& out) {
    SharedTextPool urls;
    read_database_copy(
        profile, "History", out.warnings,
        QueryStep{"history", kHistorySql, "urls", out.history,
                  [&](sqlite3_stmt* row) { return read_history_row(row, labels, chromium_time); }},
        QueryStep{"downloads", kDownloadsSql, "downloads", out.downloads,
                  [&](sqlite3_stmt* row) { return read_download_row(row, labels, urls); }});
    newest_first(out.downloads);
}

}  // namespace corvane
