// The CSV export on every system. Where the systems differ (the HOME
// fallback, mode bits, resource limits, users without rights) the tests are
// in csv_export_<system>_test.cpp.
#include "main/export/csv_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "main/model/artifacts.h"
#include "main/model/csv_text.h"
#include "main/model/time_text.h"
#include "platform/child_process.h"
#include "platform/files.h"
#include "support/local_zone.h"

namespace corvane {
namespace {

// 1.x: what an export writes and reports.
TEST_F(ExportTest, WritesTheShownRowsInDisplayOrder) {
    // The local-time column equals the UTC one only when the local zone is UTC.
    SKIP_UNLESS_LOCAL_ZONE_IS_UTC();
    // The filter {2, 0} shows row 2 first, then row 0, and hides row 1. The file must follow that
    // shown order.
    show_history({visit("first", utc(2024, 5, 1, 10)), visit("hidden", utc(2024, 5, 2)),
                  visit("third", utc(2024, 5, 3, 0, 0, 0, 500'000'000), 7)},
                 {2, 0});
    export_csv(app_);
    EXPECT_EQ(app_.status,
              "Exported 2 URLs to " + (docs() / "corvane-browser-history.csv").string());
    // The UTC column has milliseconds only when the time has a fraction: 500'000'000 ns gives
    // ".500", while 10:00:00 gets none. The local column never shows a fraction.
    EXPECT_EQ(file_text("corvane-browser-history.csv"),
              std::string(HISTORY_HEADER) +
                  "2024-05-03T00:00:00.500+00:00,2024-05-03 00:00:00,Chrome,Default,third,"
                  "https://example.com/,7\n"
                  "2024-05-01T10:00:00+00:00,2024-05-01 10:00:00,Chrome,Default,first,"
                  "https://example.com/,1\n");
    // Nothing but the status changes.
    EXPECT_EQ(app_.filtered_history, (std::vector<std::size_t>{2, 0}));
    EXPECT_EQ(app_.history.size(), 3u);
    EXPECT_EQ(app_.tab, Tab::History);
    EXPECT_FALSE(app_.dirty);
}

TEST_F(ExportTest, EachTableHasItsFileAndKindWord) {
    struct Case {
        Tab tab;
        const char* file;
        const char* kind;
        const char* header;
    };
    const Case cases[] = {
        {Tab::History, "corvane-browser-history.csv", "URLs",
         "when_utc,when_local,browser,profile,title,url,visits"},
        {Tab::Bookmarks, "corvane-browser-bookmarks.csv", "bookmarks",
         "added_utc,added_local,browser,profile,folder,name,url"},
        {Tab::Downloads, "corvane-browser-downloads.csv", "downloads",
         "start_utc,start_local,browser,profile,filename,target_path,url,bytes,state,mime"},
        {Tab::Extensions, "corvane-browser-extensions.csv", "extensions",
         "installed_utc,installed_local,browser,profile,id,name,version,enabled,description"},
    };
    app_.history = {visit("a")};
    app_.bookmarks = {BookmarkRow{"Chrome", "Default", "", "b", "https://b/", utc(2024, 1, 1)}};
    app_.downloads = {DownloadRow{"Chrome", "Default", "f", "/f", "https://f/", "Complete", "", 1,
                                  utc(2024, 1, 1)}};
    app_.extensions = {ExtensionRow{"Chrome", "Default", "id", "n", "1", "", std::nullopt, true}};
    // Each filter holds index 0 alone, so each table exports exactly its one row.
    app_.filtered_history = app_.filtered_bookmarks = app_.filtered_downloads =
        app_.filtered_extensions = {0};
    for (const Case& c : cases) {
        app_.tab = c.tab;
        export_csv(app_);
        EXPECT_EQ(app_.status,
                  std::string("Exported 1 ") + c.kind + " to " + (docs() / c.file).string());
        const std::string text = file_text(c.file);
        EXPECT_EQ(text.substr(0, text.find('\n')), c.header) << c.file;
        // Two newlines: the header and the one row, each ending in '\n'.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << c.file;
    }
    // Side by side, and nothing else left in the folder.
    EXPECT_EQ(docs_names(), (std::vector<std::string>{
                                "corvane-browser-bookmarks.csv", "corvane-browser-downloads.csv",
                                "corvane-browser-extensions.csv", "corvane-browser-history.csv"}));
}

TEST_F(ExportTest, FiltersHidingEveryRowGiveTheHeaderAlone) {
    // An empty filter still writes the header and reports a count of 0.
    show_history({visit("a"), visit("b")}, {});
    export_csv(app_);
    EXPECT_EQ(app_.status,
              "Exported 0 URLs to " + (docs() / "corvane-browser-history.csv").string());
    EXPECT_EQ(file_text("corvane-browser-history.csv"), HISTORY_HEADER);
}

TEST_F(ExportTest, CountsWithoutThousandsSeparators) {
    std::vector<HistoryRow> rows(1234, visit("row"));
    show_history(std::move(rows));
    export_csv(app_);
    EXPECT_EQ(app_.status,
              "Exported 1234 URLs to " + (docs() / "corvane-browser-history.csv").string());
    const std::string text = file_text("corvane-browser-history.csv");
    // 1235 newlines are the header plus 1234 rows. Lines end in LF only and the file ends with
    // one.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1235);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(ExportTest, ASecondExportReplacesTheFirst) {
    SKIP_UNLESS_LOCAL_ZONE_IS_UTC();
    show_history({visit("one"), visit("two"), visit("three")});
    export_csv(app_);
    show_history({visit("only")});
    export_csv(app_);
    EXPECT_EQ(file_text("corvane-browser-history.csv"),
              std::string(HISTORY_HEADER) +
                  "2024-05-01T10:00:00+00:00,2024-05-01 10:00:00,Chrome,Default,only,"
                  "https://example.com/,1\n");
    // The second export overwrites the same file name, and no other file is left beside it.
    EXPECT_EQ(docs_names(), std::vector<std::string>{"corvane-browser-history.csv"});
}

// 2.x: where the file goes.
// The variable's UTF-8 names the folder, whatever code page the system
// reads narrow text in.
TEST_F(ExportTest, CreatesTheDocumentsFolderWithItsParents) {
    const fs::path deep = tree_ / "Users" / fs::path(u8"new \u00fcser \u65e5\u672c") / "home";
    test::ScopedEnv other("USERPROFILE", path_bytes(deep));
    show_history({visit("a")});
    export_csv(app_);
    const fs::path file = deep / "Documents" / "corvane-browser-history.csv";
    EXPECT_EQ(app_.status, "Exported 1 URLs to " + path_bytes(file));
    EXPECT_TRUE(fs::is_regular_file(file));
    // export_path agrees with where export_csv actually wrote.
    EXPECT_EQ(export_path("x.csv"), deep / "Documents" / "x.csv");
}

// Regression: without a usable Documents folder the export kept the status
// text, so an earlier "Exported ..." read as if this export had worked.
TEST_F(ExportTest, ReportsWhyThereIsNoDocumentsFolder) {
    // Setup for cases 2.13 and 2.14: a plain file where a home is expected, and a home whose
    // Documents is a file.
    const fs::path plain_file = tree_.file("plain-file");
    test::write_file(tree_.file("home-with-file/Documents"), "not a folder");
    struct Case {
        const char* name;
        std::optional<std::string> userprofile;
        std::string want;
    };
    const Case cases[] = {
        {"2.10 unset", std::nullopt, "Could not write CSV: USERPROFILE is not set"},
        {"2.11 empty", "", "Could not write CSV: USERPROFILE is empty"},
        {"2.13 a file where the home should be", plain_file.string(),
         "Could not write CSV: cannot create folder " + (plain_file / "Documents").string() +
             ": Not a directory"},
        {"2.14 a file named Documents", (tree_ / "home-with-file").string(),
         "Could not write CSV: cannot create folder " +
             (tree_ / "home-with-file" / "Documents").string() + ": Not a directory"},
    };
    // HOME is unset so the fallback cannot supply a home in any case.
    test::ScopedEnv no_home("HOME", std::nullopt);
    show_history({visit("a")});
    for (const Case& c : cases) {
        test::ScopedEnv profile("USERPROFILE", c.userprofile);
        // The earlier status is reset each time, so a case that left the status unchanged would
        // fail its check.
        app_.status = "Exported 1 URLs to /earlier/corvane-browser-history.csv";
        export_csv(app_);
        EXPECT_EQ(app_.status, c.want) << c.name;
    }
    // Nothing was made anywhere.
    EXPECT_EQ(test::folder_names(tree_.root()),
              (std::vector<std::string>{"home-with-file", "plain-file"}));
    EXPECT_EQ(test::folder_names(tree_ / "home-with-file"), std::vector<std::string>{"Documents"});
}

// 3.x: a failed export keeps the previous file whole and leaves nothing.

TEST_F(ReplaceTest, AFolderInTheWayIsLeftAlone) {
    // The file is replaced by a folder of the same name holding a file. The export must fail and
    // leave both untouched.
    fs::remove(docs() / FILE);
    tree_.file(fs::path("home/Documents") / FILE / "inside");
    export_csv(app_);
    EXPECT_EQ(app_.status, "Could not write CSV: " + folder_in_the_way_cause());
    EXPECT_EQ(docs_names(), std::vector<std::string>{FILE});
    EXPECT_EQ(test::folder_names(docs() / FILE), std::vector<std::string>{"inside"});
}

// 4.x: a real CSV reader reads every field back unchanged.
using CsvRows = std::vector<std::vector<std::string>>;

class RoundTrip : public ExportTest {
  protected:
    // The Documents files `names` as Python's csv module reads them, strictly
    // and as UTF-8, in one run of the interpreter. Empty when it cannot run.
    std::vector<CsvRows> read_back(const std::vector<std::string>& names) {
        // The script and its output live in the temporary tree, so they are removed with it.
        const fs::path script = tree_ / "read.py";
        test::write_file(script,
                         "import csv, json, sys\n"
                         "tables = []\n"
                         "for name in sys.argv[2:]:\n"
                         "    with open(name, newline='', encoding='utf-8') as f:\n"
                         "        tables.append(list(csv.reader(f, strict=True)))\n"
                         "with open(sys.argv[1], 'w', encoding='utf-8') as out:\n"
                         "    json.dump(tables, out)\n");
        const fs::path json = tree_ / "read.json";
        std::vector<std::string> args = {path_bytes(script), path_bytes(json)};
        for (const std::string& name : names) args.push_back(path_bytes(docs() / name));
        // Started directly, no shell: the paths need no quoting.
        const auto run = run_program("python3", args);
        // Only a missing interpreter leads to a skip, through missing_python_, which callers read
        // after read_back. Any other failure is a test failure.
        if (!run && run.error().not_found) {
            missing_python_ = true;
            return {};
        }
        if (!run || run->exit_code != 0) {
            ADD_FAILURE() << "the reader failed: " << (run ? run->err : run.error().message);
            return {};
        }
        // The output holds one list per file, in argument order, each a list of rows of fields.
        return nlohmann::json::parse(test::read_file(json)).get<std::vector<CsvRows>>();
    }
    bool missing_python_ = false;
};

// Splits on every comma with no quote handling, e.g. "a,b" gives {"a", "b"} and "a," gives {"a",
// ""}. The headers hold no quotes.
std::vector<std::string> split_header(std::string_view header) {
    std::vector<std::string> out;
    for (std::size_t start = 0;;) {
        const std::size_t comma = header.find(',', start);
        out.emplace_back(header.substr(start, comma - start));
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}

// Texts that need quoting, hold CR or LF, are empty, are longer than 4 KiB or hold non-ASCII text.
// The ones a spreadsheet might read as formulas must also read back unchanged, so the export may
// add no prefix to them.
const std::vector<std::string> HARD_TEXTS = {
    "plain",
    "",
    "comma, inside",
    "a \"quoted\" word",
    "\"",
    "line\nfeed",
    "carriage\rreturn",
    "both\r\nends\r\n",
    "\r",
    "Ünïcödé — 日本語 🦊 Ελληνικά кириллица",
    std::string(6000, 'x') + ",\"\n" + std::string(10, 'y'),
    "=HYPERLINK(\"https://evil.example\",\"click\")",
    "=1+2",
    "+SUM(A1:A9)",
    "-2",
    "@cmd",
    "  leading and trailing spaces  ",
    "tab\tinside",
};

TEST_F(RoundTrip, HistoryFieldsReadBackUnchanged) {
    std::vector<HistoryRow> rows;
    // Each field takes its text at a different offset, so every column meets every text. i * 1000
    // ns makes each time distinct, and visits is i.
    for (std::size_t i = 0; i < HARD_TEXTS.size(); ++i)
        rows.push_back(
            HistoryRow{HARD_TEXTS[i], HARD_TEXTS[(i + 3) % HARD_TEXTS.size()],
                       "https://example.com/?a=" + HARD_TEXTS[(i + 5) % HARD_TEXTS.size()],
                       HARD_TEXTS[(i + 1) % HARD_TEXTS.size()],
                       utc(2024, 1, 1, 0, 0, 0, static_cast<std::uint32_t>(i * 1000)),
                       static_cast<std::uint32_t>(i)});
    show_history(rows);
    export_csv(app_);
    const std::vector<CsvRows> tables = read_back({"corvane-browser-history.csv"});
    if (missing_python_) GTEST_SKIP() << "python3 is not installed";
    ASSERT_EQ(tables.size(), 1u);
    const CsvRows& got = tables[0];
    // One header row plus one row per history row. Embedded newlines must not split a row.
    ASSERT_EQ(got.size(), rows.size() + 1);
    EXPECT_EQ(got[0], split_header(csv_header<HistoryArtifact>()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HistoryRow& r = rows[i];
        EXPECT_EQ(got[i + 1], (std::vector<std::string>{
                                  csv_utc_time_text(r.when), zone_time_text(r.when, DisplayZone{}),
                                  std::string(r.browser), std::string(r.profile), r.title, r.url,
                                  std::to_string(r.visits)}))
            << "row " << i;
    }
}

TEST_F(RoundTrip, EveryTableReadsBackUnchanged) {
    const std::size_t n = HARD_TEXTS.size();
    // Wraps the index, so text(i + k) never runs past the table.
    auto text = [&](std::size_t i) { return HARD_TEXTS[i % n]; };
    for (std::size_t i = 0; i < n; ++i) {
        // Every fourth row, from i = 1 on, has no added time, so the empty time columns round-trip
        // too.
        app_.bookmarks.push_back(BookmarkRow{
            text(i), text(i + 1), text(i + 2), text(i + 3), text(i + 4),
            i % 4 == 1 ? std::nullopt
                       : std::optional(utc(10000 + static_cast<std::int64_t>(i), 2, 29))});
        app_.downloads.push_back(DownloadRow{text(i), text(i + 1), text(i + 2), text(i + 3),
                                             text(i + 4), text(i + 5), text(i + 6),
                                             std::uint64_t{1} << (i * 3 % 64), utc(2001, 2, 3)});
        app_.extensions.push_back(ExtensionRow{
            text(i), text(i + 1), text(i + 2), text(i + 3), text(i + 4), text(i + 5),
            i % 2 ? std::nullopt : std::optional(utc(2020, 6, 7, 8, 9, 10, 11)), i % 3 == 0});
    }
    app_.filtered_bookmarks = app_.filtered_downloads = app_.filtered_extensions = all_of(n);

    // An unset time gives two empty fields, one for UTC and one for local.
    auto time_pair = [](const std::optional<UtcDateTime>& t) {
        return t ? std::pair{csv_utc_time_text(*t), zone_time_text(*t, DisplayZone{})}
                 : std::pair{std::string(), std::string()};
    };
    // All three tables are exported first, then read back in one interpreter run.
    for (Tab tab : {Tab::Bookmarks, Tab::Downloads, Tab::Extensions}) {
        app_.tab = tab;
        export_csv(app_);
    }
    const std::vector<CsvRows> tables =
        read_back({"corvane-browser-bookmarks.csv", "corvane-browser-downloads.csv",
                   "corvane-browser-extensions.csv"});
    if (missing_python_) GTEST_SKIP() << "python3 is not installed";
    ASSERT_EQ(tables.size(), 3u);
    // Checks the row count, the header and each row against expected_row, naming the table in any
    // failure.
    auto check = [](const CsvRows& got, std::string_view header, auto expected_row,
                    const auto& rows) {
        ASSERT_EQ(got.size(), rows.size() + 1) << header;
        EXPECT_EQ(got[0], split_header(header));
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(got[i + 1], expected_row(rows[i])) << header << " row " << i;
    };
    check(
        tables[0], csv_header<BookmarksArtifact>(),
        [&](const BookmarkRow& r) {
            auto [u, l] = time_pair(r.added);
            return std::vector<std::string>{u,
                                            l,
                                            std::string(r.browser),
                                            std::string(r.profile),
                                            std::string(r.folder.view()),
                                            r.name,
                                            std::string(r.url)};
        },
        app_.bookmarks);
    check(
        tables[1], csv_header<DownloadsArtifact>(),
        [&](const DownloadRow& r) {
            auto [u, l] = time_pair(r.start);
            return std::vector<std::string>{u,
                                            l,
                                            std::string(r.browser),
                                            std::string(r.profile),
                                            r.filename,
                                            r.target_path,
                                            std::string(r.url),
                                            std::to_string(r.bytes),
                                            r.state,
                                            r.mime};
        },
        app_.downloads);
    check(
        tables[2], csv_header<ExtensionsArtifact>(),
        [&](const ExtensionRow& r) {
            auto [u, l] = time_pair(r.installed);
            // enabled is written as the words "true" and "false", not as 1 and 0.
            return std::vector<std::string>{
                u,      l,         std::string(r.browser),       std::string(r.profile), r.id,
                r.name, r.version, r.enabled ? "true" : "false", r.description};
        },
        app_.extensions);
}

}  // namespace
}  // namespace corvane
