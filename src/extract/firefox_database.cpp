// History and bookmarks of a Firefox-family profile, from one copy of its
// "places.sqlite" database.

#include <unordered_map>

#include "extract/browser_time.h"
#include "extract/reader_steps.h"
#include "extract/sqlite_query.h"

namespace corvane {
namespace {

// Nearly every place has been visited, so the last-visit index would select
// almost the whole table and cost one random page read per row; a scan of the
// table reads the same rows in page order. The query has no order of its own
// to keep.
constexpr std::string_view kHistorySql =
    "SELECT url, IFNULL(title,''), IFNULL(visit_count,0), IFNULL(last_visit_date,0) FROM "
    "moz_places NOT INDEXED WHERE last_visit_date IS NOT NULL AND last_visit_date > 0";

// The place's id comes along so that the bookmarks of one place share its URL.
constexpr std::string_view kBookmarksSql =
    "SELECT IFNULL(b.title,''), p.url, IFNULL(b.dateAdded,0), IFNULL(parent.title,''), p.id FROM "
    "moz_bookmarks b JOIN moz_places p ON b.fk = p.id LEFT JOIN moz_bookmarks parent ON "
    "b.parent = parent.id WHERE b.type = 1 AND b.fk IS NOT NULL";

// The URL of a bookmark's place, read once per place: a place's bookmarks
// share it.
class PlaceUrls {
  public:
    std::optional<SharedText> get(sqlite3_stmt* row) {
        auto id = read_integer(row, 4);
        if (id) {
            if (auto found = urls_.find(*id); found != urls_.end()) return found->second;
        }
        auto url = read_text(row, 1);
        if (!url) return std::nullopt;
        SharedText shared(std::move(*url));
        if (id) urls_.emplace(*id, shared);
        return shared;
    }

  private:
    std::unordered_map<std::int64_t, SharedText> urls_;
};

// Bookmarks of one parent folder share its title through `folders`.
std::optional<BookmarkRow> read_bookmark_row(sqlite3_stmt* row, const RowLabels& labels,
                                             SharedTextPool& folders, PlaceUrls& urls) {
    auto name = read_text(row, 0);
    auto url = urls.get(row);
    auto t = read_integer(row, 2);
    auto parent = read_text(row, 3);
    if (!name || !url || !t || !parent) return std::nullopt;
    auto added = prtime(*t);
    if (!added) return std::nullopt;
    return BookmarkRow{labels.browser,
                       labels.profile,
                       folders.get(parent->empty() ? std::string("Bookmarks") : std::move(*parent)),
                       std::move(*name),
                       std::move(*url),
                       *added};
}

}  // namespace

void read_firefox_database(const ProfileInfo& profile, const RowLabels& labels,
                           ProfileArtifacts& out) {
    SharedTextPool folders;
    PlaceUrls urls;
    read_database_copy(
        profile, "places.sqlite", out.warnings,
        QueryStep{"history", kHistorySql, "moz_places", out.history,
                  [&](sqlite3_stmt* row) { return read_history_row(row, labels, prtime); }},
        QueryStep{
            "bookmarks", kBookmarksSql, "moz_bookmarks", out.bookmarks,
            [&](sqlite3_stmt* row) { return read_bookmark_row(row, labels, folders, urls); }});
}

}  // namespace corvane
