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
    std::string sql =
        "INSERT INTO urls(id, url, title, visit_count, typed_count, last_visit_time, hidden) "
        "VALUES ";
    for (long i = 0; i < rows; ++i) {
        if (i > 0) sql += ", ";
        const std::string n = std::to_string(i);
        sql += "(" + std::to_string(i + 1) + ", 'https://row-" + n + ".example/page?n=" + n +
               "&q=%s#top', 'Row " + n + " %n title', " + std::to_string(i % 7) + ", 0, " +
               std::to_string(13311000000000000LL + i * 60'000'000LL) + ", 0)";
    }
    sql += ";\n";
    corvane::test::make_chromium_history(folder / "History", sql);
    return 0;
}
