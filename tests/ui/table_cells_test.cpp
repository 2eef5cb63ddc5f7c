// What the table cells and headers show, decided without a frame: texts,
// fonts, colours, fallbacks, hover texts, one-line cuts and local times.
#include <gtest/gtest.h>

#include <vector>

#include "main/model/artifacts.h"
#include "main/model/display_zone.h"
#include "main/model/time_text.h"
#include "main/tables/cell_content.h"
#include "main/tables/headers.h"
#include "main/tables/table_layout.h"
#include "support/local_zone.h"
#include "support/profile_test.h"
#include "support/scoped_tz.h"
#include "theme/palette.h"

namespace corvane {
namespace {

// Both palettes are built once; cases name colours by member pointer and resolve them in whichever
// palette is being tested.
const Palette kDark = palette(false);
const Palette kLight = palette(true);
const DisplayZone kSystem;  // the operating system's zone

// One expected cell; the colour is a member pointer, so a single table serves both themes.
struct Want {
    const char* text;
    FontFamily family;
    float size;
    Color32 Palette::*color;
    CellSense sense;
    const char* hover;
};

// Resolves want.color in palette p before comparing, and tags each failed expectation with name.
void expect_cell(const CellContent& got, const Want& want, const Palette& p,
                 const std::string& name) {
    EXPECT_EQ(got.text, want.text) << name;
    EXPECT_EQ(got.family, want.family) << name;
    EXPECT_EQ(got.size, want.size) << name;
    EXPECT_EQ(got.color, p.*want.color) << name;
    EXPECT_EQ(got.sense, want.sense) << name;
    EXPECT_EQ(got.hover_text, want.hover) << name;
}

// Short names keep each case to a line.
constexpr auto P = FontFamily::Proportional;
constexpr auto M = FontFamily::Monospace;

// 1.x: the text cells, their fallbacks and colours, in both themes.
TEST(TableCells, TextsFallbacksAndColours) {
    // An empty title falls back to (no title), the URL keeps its percent signs, and 1000 visits
    // read 1,000.
    HistoryRow h{"Opera GX", "Default", "https://a.example/?q=%s%n", "", {}, 1000};
    // A title of three spaces is kept as it is rather than replaced; 0 visits read 0.
    HistoryRow h_blank{"Chrome", "P", "u", "   ", {}, 0};
    // An empty name falls back to (unnamed), and the file: URL is shown as plain text.
    BookmarkRow b{"Edge", "Work", "Bookmarks bar  >  News", "", "file:///etc/passwd", {}};
    // An upper-case HTTPS scheme still makes a link.
    BookmarkRow b_named{"Edge", "Work", "", "Daily", "HTTPS://x", {}};
    // A javascript: URL is shown as plain text, not a link.
    HistoryRow h_script{"Chrome", "P", "javascript:alert(1)", "t", {}, 0};
    // 1536 bytes is 1.5 × 1024, shown as 1.5 KB; the target path becomes the file name's hover
    // text.
    DownloadRow d{"Brave",
                  "Default",
                  "setup.exe",
                  "C:\\Users\\a\\Downloads\\setup.exe",
                  "https://dl.example/setup.exe",
                  "Complete",
                  "",
                  1536,
                  {}};
    // A copy of d whose URL is a bare Windows path, which must stay plain text.
    DownloadRow d_path = d;
    d_path.url = "C:\\Users\\a\\x.exe";
    // No name, no install time and disabled: the name cell is empty with no fallback, and the
    // install cell shows a dash.
    ExtensionRow e{"Chrome", "Default", "abc", "", "10.2", "", std::nullopt, false};
    // Description plus id: the cell shows both, joined by the dot separator, in the 11-point muted
    // style with the id as hover.
    ExtensionRow e_desc{"Chrome", "Default", "abc", "Blocker", "1", "Blocks ads", {}, true};
    // A one-space description still counts: its space and the separator's two give three spaces
    // before the dot.
    ExtensionRow e_blank{"Chrome", "Default", "abc", "N", "1", " ", {}, true};
    // None: no interaction; Click: clicks are sensed; OpenLink: the cell opens as a link, with
    // LINK_HOVER_TEXT as hover.
    const CellSense N = CellSense::None, C = CellSense::Click, L = CellSense::OpenLink;
    const char* link = LINK_HOVER_TEXT;

    // Every case runs in both themes; colours compare by member, so only their values differ.
    for (const Palette* p : {&kDark, &kLight}) {
        const struct {
            const char* name;
            CellContent got;
            Want want;
        } cases[] = {
            {"1.0 browser",
             cell_content(*p, browser_cell(h, kSystem)),
             {"Opera GX", P, 12, &Palette::accent, N, ""}},
            {"1.1 profile",
             cell_content(*p, profile_cell(d, kSystem)),
             {"Default", P, 12, &Palette::text_muted, N, ""}},
            {"1.2 empty title",
             cell_content(*p, title_cell(h, kSystem)),
             {"(no title)", P, 12, &Palette::text, N, ""}},
            {"1.3 blank title stays",
             cell_content(*p, title_cell(h_blank, kSystem)),
             {"   ", P, 12, &Palette::text, N, ""}},
            {"1.4 history url, format characters kept",
             cell_content(*p, url_cell(h, kSystem)),
             {"https://a.example/?q=%s%n", M, 12, &Palette::blue, L, link}},
            {"1.5 visits 1000",
             cell_content(*p, visits_cell(h, kSystem)),
             {"1,000", M, 12, &Palette::text, N, ""}},
            {"1.6 visits 0",
             cell_content(*p, visits_cell(h_blank, kSystem)),
             {"0", M, 12, &Palette::text, N, ""}},
            {"1.7 folder",
             cell_content(*p, folder_cell(b, kSystem)),
             {"Bookmarks bar  >  News", P, 12, &Palette::text_muted, N, ""}},
            {"1.8 unnamed",
             cell_content(*p, bookmark_name_cell(b, kSystem)),
             {"(unnamed)", P, 12, &Palette::text, N, ""}},
            {"1.9 named",
             cell_content(*p, bookmark_name_cell(b_named, kSystem)),
             {"Daily", P, 12, &Palette::text, N, ""}},
            {"1.10 a file: URL is plain text, not a link",
             cell_content(*p, url_cell(b, kSystem)),
             {"file:///etc/passwd", M, 12, &Palette::text, N, ""}},
            {"1.11 filename: clicks sensed, target path as hover",
             cell_content(*p, filename_cell(d, kSystem)),
             {"setup.exe", P, 12, &Palette::text, C, "C:\\Users\\a\\Downloads\\setup.exe"}},
            {"1.12 download url",
             cell_content(*p, url_cell(d, kSystem)),
             {"https://dl.example/setup.exe", M, 12, &Palette::blue, L, link}},
            {"1.13 size",
             cell_content(*p, size_cell(d, kSystem)),
             {"1.5 KB", M, 12, &Palette::text, N, ""}},
            {"1.14 no install time",
             cell_content(*p, installed_cell(e, kSystem)),
             {"\u2014", P, 12, &Palette::text_muted, N, ""}},
            {"1.14b undated bookmark, the same dash",
             cell_content(*p, added_cell(BookmarkRow{}, kSystem)),
             {"\u2014", P, 12, &Palette::text_muted, N, ""}},
            {"1.15 empty extension name",
             cell_content(*p, extension_name_cell(e, kSystem)),
             {"", P, 12, &Palette::text, N, ""}},
            {"1.16 version",
             cell_content(*p, version_cell(e, kSystem)),
             {"10.2", M, 12, &Palette::text, N, ""}},
            {"1.17 disabled",
             cell_content(*p, enabled_cell(e, kSystem)),
             {"\u25CB disabled", P, 12, &Palette::text_muted, N, ""}},
            {"1.18 enabled",
             cell_content(*p, enabled_cell(e_desc, kSystem)),
             {"\u25CF enabled", P, 12, &Palette::green, N, ""}},
            {"1.19 id alone",
             cell_content(*p, description_id_cell(e, kSystem)),
             {"abc", P, 11, &Palette::text_muted, C, "abc"}},
            {"1.20 description and id",
             cell_content(*p, description_id_cell(e_desc, kSystem)),
             {"Blocks ads  \u00B7  abc", P, 11, &Palette::text_muted, C, "abc"}},
            {"1.21 a blank description counts",
             cell_content(*p, description_id_cell(e_blank, kSystem)),
             {"   \u00B7  abc", P, 11, &Palette::text_muted, C, "abc"}},
            {"1.22 javascript: is plain text",
             cell_content(*p, url_cell(h_script, kSystem)),
             {"javascript:alert(1)", M, 12, &Palette::text, N, ""}},
            {"1.23 a bare path is plain text",
             cell_content(*p, url_cell(d_path, kSystem)),
             {"C:\\Users\\a\\x.exe", M, 12, &Palette::text, N, ""}},
            {"1.24 the scheme's letter case does not matter",
             cell_content(*p, url_cell(b_named, kSystem)),
             {"HTTPS://x", M, 12, &Palette::blue, L, link}},
        };
        // Light-theme failures carry a light suffix on the case name.
        for (const auto& c : cases)
            expect_cell(c.got, c.want, *p, std::string(c.name) + (p == &kLight ? " light" : ""));
    }
}

// 2.x: STATE is coloured by its exact text.
TEST(TableCells, StateColourByExactText) {
    // Only the exact texts Complete, Interrupted and Cancelled get their own colours; other letter
    // case, a trailing space, an empty or an unknown state get the plain text colour, and the text
    // is shown unchanged.
    const struct {
        const char* state;
        Color32 Palette::*color;
    } cases[] = {
        {"Complete", &Palette::green},
        {"Interrupted", &Palette::red},
        {"Cancelled", &Palette::text_muted},
        {"complete", &Palette::text},
        {"In progress", &Palette::text},
        {"State 7", &Palette::text},
        {"", &Palette::text},
        {"Complete ", &Palette::text},
    };
    for (const auto& c : cases) {
        DownloadRow d;
        d.state = c.state;
        const CellContent got = cell_content(kDark, state_cell(d, kSystem));
        EXPECT_EQ(got.text, c.state);
        EXPECT_EQ(got.color, kDark.*c.color) << "'" << c.state << "'";
        EXPECT_EQ(got.family, P);
    }
}

// 3.x: local times under a zone with daylight saving, on both sides of a
// change, the fraction dropped, and years past 9999.
TEST(TableCells, TimestampInTheLocalZoneOfThatInstant) {
    // Every case depends on TZ changing the local zone, so the test is skipped where it does not.
    SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE();
    // Berlin is one hour ahead of UTC in winter and two in summer: at the spring change 00:59:59
    // UTC reads 01:59:59 and one second later 03:00:00; at the autumn change 00:59:59 UTC reads
    // 02:59:59 and one second later 02:00:00, so that local hour repeats.
    const struct {
        const char* name;
        const char* zone;
        UtcDateTime t;
        const char* text;
    } cases[] = {
        {"3.0 one hour east, fraction dropped", "Etc/GMT-1", utc(2024, 3, 1, 12, 0, 0, 999'000'000),
         "2024-03-01 13:00:00"},
        {"3.1 Berlin before the spring change", "Europe/Berlin", utc(2024, 3, 31, 0, 59, 59),
         "2024-03-31 01:59:59"},
        {"3.2 Berlin after the spring change", "Europe/Berlin", utc(2024, 3, 31, 1, 0, 0),
         "2024-03-31 03:00:00"},
        {"3.3 Berlin last summer second", "Europe/Berlin", utc(2024, 10, 27, 0, 59, 59),
         "2024-10-27 02:59:59"},
        {"3.4 Berlin first winter second", "Europe/Berlin", utc(2024, 10, 27, 1, 0, 0),
         "2024-10-27 02:00:00"},
        {"3.5 New York summer", "America/New_York", utc(2024, 7, 4, 3, 30, 0),
         "2024-07-03 23:30:00"},
        {"3.6 year 10000", "Europe/Berlin", utc(10000, 1, 1, 0, 0, 0), "10000-01-01 01:00:00"},
        {"3.7 latest year the readers hold", "UTC", utc(262142, 12, 31, 23, 59, 59),
         "262142-12-31 23:59:59"},
        {"3.8 before 1970", "UTC", utc(1601, 1, 1, 0, 0, 1), "1601-01-01 00:00:01"},
        {"3.9 small year padded", "UTC", utc(999, 5, 6, 7, 8, 9), "0999-05-06 07:08:09"},
    };
    for (const auto& c : cases) {
        // Each case runs under its own zone.
        ScopedTz tz(c.zone);
        // The same instant must read the same through the timestamp, installed and added cells.
        const CellContent got = cell_content(kDark, timestamp_cell(c.t, kSystem));
        EXPECT_EQ(got.text, c.text) << c.name;
        EXPECT_EQ(got.family, M) << c.name;
        EXPECT_EQ(got.color, kDark.text) << c.name;
        ExtensionRow e;
        e.installed = c.t;
        EXPECT_EQ(cell_content(kDark, installed_cell(e, kSystem)).text, c.text) << c.name;
        BookmarkRow b;
        b.added = c.t;
        EXPECT_EQ(cell_content(kDark, added_cell(b, kSystem)).text, c.text) << c.name;
    }
}

// 3.10: a zone picked in the About window applies to the cells; choosing
// "System local" again returns them to the operating system's zone.
TEST(TableCells, TimestampFollowsAPickedDisplayZone) {
    // With the process zone at UTC the system zone reads 12:00; Asia/Tokyo, nine hours ahead,
    // reads 21:00, and the second call expects the system zone's 12:00 again.
    ScopedTz tz("UTC");
    SKIP_UNLESS_LOCAL_ZONE_IS_UTC();
    const UtcDateTime t = utc(2024, 1, 15, 12, 0, 0);
    EXPECT_EQ(cell_content(kDark, timestamp_cell(t, open_display_zone("Asia/Tokyo"))).text,
              "2024-01-15 21:00:00");
    EXPECT_EQ(cell_content(kDark, timestamp_cell(t, open_display_zone(""))).text,
              "2024-01-15 12:00:00");
}

// 4.x: the UTC fallback's calendar, checked against the day count it inverts.
TEST(TimeText, UtcReadingInvertsTheDayCount) {
    // Years from -400 to 262142, zero and those past 9999 included, each tried on four months and
    // two days, must come back unchanged from utc_reading.
    const std::int64_t years[] = {-400, 0, 1, 1600, 1970, 2000, 2024, 9999, 10000, 99999, 262142};
    for (std::int64_t y : years)
        for (unsigned m : {1u, 2u, 3u, 12u})
            for (unsigned d : {1u, 28u}) {
                // 3661 seconds into the day is 1 h 1 min 1 s, so each text ends in 01:01:01; the
                // last field does not reach the text.
                const UtcDateTime t{
                    std::chrono::sys_days{std::chrono::days{days_from_civil(y, m, d)}}, 3661, 5};
                const ClockReading c = utc_reading(t);
                EXPECT_EQ(c.year, y);
                EXPECT_EQ(c.month, m);
                EXPECT_EQ(c.day, d);
                EXPECT_EQ(clock_reading_text(c).substr(clock_reading_text(c).size() - 8),
                          "01:01:01");
            }
    // Feb 29 of a leap year far out.
    const UtcDateTime leap{std::chrono::sys_days{std::chrono::days{days_from_civil(262140, 2, 29)}},
                           0, 0};
    EXPECT_EQ(clock_reading_text(utc_reading(leap)), "262140-02-29 00:00:00");
}

// 5.x: texts cut to one line so a row keeps its height.
TEST(TableCells, OneLine) {
    // A tab becomes a space without counting as a cut; a newline or carriage return ends the text
    // there and sets cut, even when nothing comes before it.
    const struct {
        const char* in;
        const char* out;
        bool cut;
    } cases[] = {
        {"plain", "plain", false},
        {"", "", false},
        {"a\tb", "a b", false},
        {"first\nsecond", "first", true},
        {"first\r\nsecond", "first", true},
        {"\nhidden", "", true},
        {"tab\tthen\rreturn", "tab then", true},
    };
    for (const auto& c : cases) {
        const OneLine got = one_line(c.in);
        EXPECT_EQ(got.text, c.out) << c.in;
        EXPECT_EQ(got.cut, c.cut) << c.in;
    }
}

// 6.x: header texts and colours.
TEST(Headers, ArrowAndColour) {
    // The arrow appears only when sorted, down for descending and up for ascending, in the accent
    // colour; unsorted headers ignore the descending flag and are muted.
    const struct {
        const char* name;
        bool sorted, descending;
        const char* text;
        Color32 Palette::*color;
    } cases[] = {
        {"6.0 unsorted", false, true, "WHEN", &Palette::text_muted},
        {"6.1 unsorted ascending flag", false, false, "WHEN", &Palette::text_muted},
        {"6.2 descending", true, true, "WHEN \u25BC", &Palette::accent},
        {"6.3 ascending", true, false, "WHEN \u25B2", &Palette::accent},
    };
    for (const Palette* p : {&kDark, &kLight})
        for (const auto& c : cases) {
            const HeaderLabel got = header_label(*p, "WHEN", c.sorted, c.descending);
            EXPECT_EQ(got.text, c.text) << c.name;
            EXPECT_EQ(got.color, p->*c.color) << c.name;
        }
}

// 7.x: the table's height: a body as tall as its rows when they fit,
// else filling the region, and a scrolling body never below 200 points.
TEST(TableLayout, Height) {
    // With a 26-point row pitch and a 22-point header: 5 rows give 22 + 130; 10 rows fill 282
    // exactly; 1000 rows in 600 fill 600; a 100-point region still gets 22 + 200; 6 rows, 156 and
    // so below that minimum, stay at 22 + 156.
    const float pitch = row_pitch(4);
    EXPECT_EQ(pitch, 26.f);
    const struct {
        const char* name;
        float available;
        std::size_t rows;
        float height;
    } heights[] = {
        {"7.0 empty: the header alone", 600, 0, 22},
        {"7.1 few rows: as tall as they are", 600, 5, 22 + 130},
        {"7.2 rows that just fit", 22 + 260, 10, 22 + 260},
        {"7.3 more rows than fit: fill the region", 600, 1000, 600},
        {"7.4 a low region: never below the minimum", 100, 1000, 22 + 200},
        {"7.5 a low region, rows below the minimum: as tall as they are", 100, 6, 22 + 156},
    };
    for (const auto& c : heights)
        EXPECT_EQ(table_height(c.available, c.rows, pitch), c.height) << c.name;
}

// 7.1x: fitting the columns into the table's width. History's rules:
// exact 160, 80, 110; TITLE at least 120 from 280; URL remainder; VISITS
// exact 60 (690 points besides URL).
template <class Columns>
std::vector<ColumnWidth> width_rules(const Columns& columns) {
    // Collects each column's width rule from a COLUMNS list, in column order, as fit_columns takes
    // them.
    std::vector<ColumnWidth> out;
    for (const auto& c : columns) out.push_back(c.width);
    return out;
}

// History fixes 160 + 80 + 110 + 60 and TITLE 280, 690 in all, so 1000 leaves URL 310, and 800
// shows it at 110 while keeping 310; a dragged TITLE of 500 leaves URL 90, and at 600 URL drops to
// 0 and TITLE to 190. kept is the width remembered for later frames, shown the width drawn now.
TEST(TableLayout, FitColumns) {
    const std::vector<ColumnWidth> history = width_rules(HistoryArtifact::COLUMNS);
    // Bookmarks fix 160, 80 and 110: at 1000 two 220 columns leave the last remainder 210; at 600
    // only 250 remain, so NAME goes to 120 first and FOLDER keeps 130.
    const std::vector<ColumnWidth> bookmarks = width_rules(BookmarksArtifact::COLUMNS);
    struct Case {
        const char* name;
        // A reference to one of the two vectors above, which outlive the cases.
        const std::vector<ColumnWidth>& rules;
        std::vector<float> kept;
        float room;
        std::vector<ColumnFit> want;
    };
    const Case cases[] = {
        {"7.10 first layout: the remainder takes what is left",
         history,
         {0, 0, 0, 0, 0, 0},
         1000,
         {{160, 160}, {80, 80}, {110, 110}, {280, 280}, {310, 310}, {60, 60}}},
        {"7.11 then keeps its width when the table widens",
         history,
         {160, 80, 110, 280, 310, 60},
         1400,
         {{160, 160}, {80, 80}, {110, 110}, {280, 280}, {310, 310}, {60, 60}}},
        {"7.12 and gives way first, down to zero; it comes back with room",
         history,
         {160, 80, 110, 280, 310, 60},
         800,
         {{160, 160}, {80, 80}, {110, 110}, {280, 280}, {310, 110}, {60, 60}}},
        {"7.13 a dragged TITLE: the remainder gives way, VISITS keeps 60",
         history,
         {160, 80, 110, 500, 310, 60},
         1000,
         {{160, 160}, {80, 80}, {110, 110}, {500, 500}, {310, 90}, {60, 60}}},
        {"7.14 then TITLE gives way, not below 120",
         history,
         {160, 80, 110, 500, 310, 60},
         600,
         {{160, 160}, {80, 80}, {110, 110}, {500, 190}, {310, 0}, {60, 60}}},
        {"7.15 what still does not fit is cut: nothing below its rule",
         history,
         {160, 80, 110, 280, 310, 60},
         300,
         {{160, 160}, {80, 80}, {110, 110}, {280, 120}, {310, 0}, {60, 60}}},
        {"7.16 a remainder dragged to zero stays there",
         history,
         {160, 80, 110, 280, 1, 60},
         1000,
         {{160, 160}, {80, 80}, {110, 110}, {280, 280}, {1, 1}, {60, 60}}},
        {"7.17 a kept width below the rule's minimum is raised",
         history,
         {160, 80, 110, 40, 310, 60},
         1000,
         {{160, 160}, {80, 80}, {110, 110}, {120, 120}, {310, 310}, {60, 60}}},
        {"7.18 a last remainder always fills the rest",
         bookmarks,
         {160, 80, 110, 220, 220, 5},
         1000,
         {{160, 160}, {80, 80}, {110, 110}, {220, 220}, {220, 220}, {210, 210}}},
        {"7.19 and is the first to give way; then NAME, then FOLDER",
         bookmarks,
         {160, 80, 110, 220, 220, 0},
         600,
         {{160, 160}, {80, 80}, {110, 110}, {220, 130}, {220, 120}, {0, 0}}},
    };
    for (const Case& c : cases) {
        // fit_columns fills a result sized in advance, one entry per column.
        std::vector<ColumnFit> got(6);
        fit_columns(c.rules, c.kept, c.room, got);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(got[i].kept, c.want[i].kept) << c.name << " column " << i;
            EXPECT_EQ(got[i].shown, c.want[i].shown) << c.name << " column " << i;
        }
    }
    // In History only TITLE and URL have a resize handle; the exact-width columns have none.
    const bool history_resizable[] = {false, false, false, true, true, false};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(column_resizable(history, i), history_resizable[i]);
    EXPECT_FALSE(column_resizable(bookmarks, 5)) << "a last remainder has no handle";
    EXPECT_TRUE(column_resizable(bookmarks, 4));
}

// 8.x: every table's columns keep to their rules: a single remainder
// column, and every column but the Extensions table's last sortable: 25 in
// all.
TEST(TableLayout, ColumnListsAreConsistent) {
    // Counts sortable columns over all four tables; 25 is the total expected.
    int next_key = 0;
    const auto check = [&](auto columns, bool last_plain) {
        int remainders = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            remainders += columns[i].width.kind == WidthKind::Remainder;
            if (columns[i].width.kind == WidthKind::AtLeast)
                EXPECT_EQ(columns[i].width.min_width, 120);
            // Only the Extensions list is checked with last_plain set, so its last column alone
            // must be unsortable.
            if (last_plain && i + 1 == columns.size()) {
                EXPECT_FALSE(columns[i].sortable());
            } else {
                EXPECT_TRUE(columns[i].sortable());
                ++next_key;
            }
        }
        EXPECT_EQ(remainders, 1);
    };
    check(HistoryArtifact::COLUMNS, false);
    check(BookmarksArtifact::COLUMNS, false);
    check(DownloadsArtifact::COLUMNS, false);
    check(ExtensionsArtifact::COLUMNS, true);
    EXPECT_EQ(next_key, 25);
}

}  // namespace
}  // namespace corvane
