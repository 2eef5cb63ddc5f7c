// Writes a Chromium profile folder whose History holds `rows` visited URLs,
// for the real-window table test:
//   make_history_fixture PROFILE_FOLDER ROWS
// Row i is "https://row-<i>.example/page?n=<i>&q=%s#top", visited i minutes
// after the first, so the table sorted newest first ends with row 0.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/fixtures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_history_fixture PROFILE_FOLDER ROWS\n");
        return 2;
    }
    const corvane::test::fs::path folder = argv[1];
    const long rows = std::strtol(argv[2], nullptr, 10);
    corvane::test::fs::create_directories(folder);
    // The rows come from one recursive query, so a million of them take
    // seconds and no statement text of their size.
    const std::string sql =
        "WITH RECURSIVE n(i) AS (SELECT 0 WHERE " + std::to_string(rows) +
        " > 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " + std::to_string(rows) +
        ") INSERT INTO urls(id, url, title, visit_count, typed_count, last_visit_time, hidden) "
        "SELECT i + 1, 'https://row-' || i || '.example/page?n=' || i || '&q=%s#top', "
        "'Row ' || i || ' %n title', i % 7, 0, 13311000000000000 + i * 60000000, 0 FROM n;\n";
    corvane::test::make_chromium_history(folder / "History", sql);
    return 0;
}
