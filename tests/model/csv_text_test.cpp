/*
 * Tests the CSV text the window exports: csv_field quoting, csv_utc_time_text for the UTC column,
 * zone_time_text and clock_reading_text for the local column, and whole tables from csv_table_text
 * and stream_csv_table. Tables are written in the row order given by an index list, not in storage
 * order. They are compared byte for byte, so the expected strings fix header names, column order
 * and line endings. Local times set TZ through ScopedTz, and tests that depend on it are skipped
 * where TZ does not move the local zone. Streaming hands pieces to a callback, which ends the
 * stream by returning false.
 */
#include "main/model/csv_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "main/model/artifacts.h"
#include "main/model/time_text.h"
#include "support/local_zone.h"
#include "support/profile_test.h"
#include "support/scoped_tz.h"

namespace corvane {
namespace {

// 1.x: quoting of one field.
TEST(CsvText, QuotesFieldsOnlyWhereTheFormNeedsIt) {
    struct Case {
        const char* name;
        std::string text;
        std::string want;
    };
    // A field is quoted only when it holds a comma, a quote, a carriage return or a line feed, and
    // inner quotes are doubled. Spaces, tabs, semicolons, non-ASCII text and a leading '=' leave
    // it bare, and an empty field stays empty instead of becoming a pair of quotes.
    const Case cases[] = {
        {"1.0 empty stays empty", "", ""},
        {"1.1 plain", "Example Domain", "Example Domain"},
        {"1.2 comma", "a,b", "\"a,b\""},
        {"1.3 quote doubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"1.4 lone quote", "\"", "\"\"\"\""},
        {"1.5 line feed", "a\nb", "\"a\nb\""},
        // Regression: a lone carriage return was written bare, and readers
        // ended the record there.
        {"1.6 carriage return alone", "a\rb", "\"a\rb\""},
        {"1.7 CR LF", "a\r\nb", "\"a\r\nb\""},
        {"1.8 spaces kept, not quoted", "  padded  ", "  padded  "},
        {"1.9 formula-looking text verbatim", "=HYPERLINK(\"x\")", "\"=HYPERLINK(\"\"x\"\")\""},
        {"1.10 formula without quotes untouched", "=1+2", "=1+2"},
        {"1.11 non-ASCII untouched", "Ünïcödé — 日本語 🦊",
         "Ünïcödé — 日本語 🦊"},
        {"1.12 semicolon and tab untouched", "a;b\tc", "a;b\tc"},
        {"1.13 URL with commas in its query", "https://example.com/?q=a,b&x=1",
         "\"https://example.com/?q=a,b&x=1\""},
    };
    for (const Case& c : cases) EXPECT_EQ(csv_field(c.text), c.want) << c.name;
}

// 2.x: RFC 3339 UTC text.
TEST(CsvText, WritesUtcTimesInRfc3339WithTheShortestExactFraction) {
    struct Case {
        const char* name;
        UtcDateTime t;
        const char* want;
    };
    // The fraction uses the fewest of 3, 6 or 9 digits that hold the nanoseconds exactly. For
    // example, 500,000,000 ns gives .500, 10,000 ns is not a whole millisecond so it needs
    // .000010, and 1 ns needs all nine. Years 0 to 9999 use four digits, later years get a '+',
    // and negative years get a '-' before four padded digits.
    const Case cases[] = {
        {"2.0 whole second, no fraction", utc(2024, 3, 5, 6, 7, 8), "2024-03-05T06:07:08+00:00"},
        {"2.1 half a second", utc(2024, 3, 5, 6, 7, 8, 500'000'000),
         "2024-03-05T06:07:08.500+00:00"},
        {"2.2 one millisecond", utc(2024, 3, 5, 6, 7, 8, 1'000'000),
         "2024-03-05T06:07:08.001+00:00"},
        {"2.3 microseconds", utc(2024, 3, 5, 6, 7, 8, 123'456'000),
         "2024-03-05T06:07:08.123456+00:00"},
        {"2.4 one microsecond", utc(2024, 3, 5, 6, 7, 8, 1'000),
         "2024-03-05T06:07:08.000001+00:00"},
        {"2.5 one nanosecond", utc(2024, 3, 5, 6, 7, 8, 1), "2024-03-05T06:07:08.000000001+00:00"},
        {"2.6 last nanosecond", utc(2024, 12, 31, 23, 59, 59, 999'999'999),
         "2024-12-31T23:59:59.999999999+00:00"},
        {"2.7 ten microseconds not cut to 3", utc(2024, 1, 1, 0, 0, 0, 10'000),
         "2024-01-01T00:00:00.000010+00:00"},
        {"2.8 Chromium's epoch", utc(1601, 1, 1, 0, 0, 1), "1601-01-01T00:00:01+00:00"},
        {"2.9 leap day", utc(2000, 2, 29, 12), "2000-02-29T12:00:00+00:00"},
        {"2.10 the day after 1900-02-28", utc(1900, 3, 1), "1900-03-01T00:00:00+00:00"},
        {"2.11 last four-digit second", utc(9999, 12, 31, 23, 59, 59), "9999-12-31T23:59:59+00:00"},
        {"2.12 year 10000 signed", utc(10000, 1, 1), "+10000-01-01T00:00:00+00:00"},
        {"2.13 the readers' last year", utc(262142, 12, 31, 23, 59, 59, 250'000'000),
         "+262142-12-31T23:59:59.250+00:00"},
        {"2.14 year 0", utc(0, 1, 1), "0000-01-01T00:00:00+00:00"},
        {"2.15 year -1", utc(-1, 12, 31), "-0001-12-31T00:00:00+00:00"},
        {"2.16 the Unix epoch", utc_from_unix(0), "1970-01-01T00:00:00+00:00"},
        {"2.17 a second before it", utc_from_unix(-1), "1969-12-31T23:59:59+00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(csv_utc_time_text(c.t), c.want) << c.name;
}

// 2.20: the calendar date agrees with chrono's over the years chrono holds,
// and with days_from_civil past them.
TEST(CsvText, UtcDatesAgreeWithOtherCalendars) {
    using namespace std::chrono;
    // Formats chrono's year_month_day for one day number the way the first ten characters of the
    // UTC text are written, year-month-day, and compares the two.
    auto check_against_chrono = [](std::int64_t day) {
        const year_month_day ymd{sys_days{days{day}}};
        char want[32];
        std::snprintf(want, sizeof want, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
        const std::string got = csv_utc_time_text(UtcDateTime{sys_days{days{day}}, 0, 0});
        ASSERT_EQ(got.substr(0, 10), want) << "day " << day;
    };
    // Every day from 1600 to 2400 (four century turns), then a sparse walk
    // over the rest of years 0..9999.
    for (std::int64_t d = days_from_civil(1600, 1, 1); d <= days_from_civil(2400, 12, 31); ++d)
        check_against_chrono(d);
    // The dense loop above checks about 292,560 consecutive days. This one steps 97 days at a time
    // over about 3.65 million days, about 37,650 checks landing on varied days of the month.
    for (std::int64_t d = days_from_civil(0, 1, 1); d <= days_from_civil(9999, 12, 31); d += 97)
        check_against_chrono(d);

    // Past chrono's range: read the date back and count its days.
    for (std::int64_t d = days_from_civil(10000, 1, 1); d <= days_from_civil(262143, 1, 1);
         d += 1009) {
        // Steps of 1009 days from year 10000 to 262143-01-01 make about 91,000 checks.
        const std::string got = csv_utc_time_text(UtcDateTime{sys_days{days{d}}, 0, 0});
        long long y = 0;
        unsigned m = 0, day = 0;
        // sscanf returns 3 only when the text starts with '+' and all three numbers are read.
        ASSERT_EQ(std::sscanf(got.c_str(), "+%lld-%2u-%2uT", &y, &m, &day), 3) << got;
        ASSERT_EQ(days_from_civil(y, m, day), d) << got;
    }
}

// 3.x: the local column.
TEST(CsvText, WritesLocalTimesWithTheOffsetOfThatInstantAndNoFraction) {
    SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE();
    struct Case {
        const char* name;
        const char* zone;
        UtcDateTime t;
        const char* want;
    };
    // The local column keeps whole seconds, cutting the fraction, and uses the offset in force at
    // that instant. Berlin is +1 in January and +2 in July. In New York, 05:30 UTC is 01:30 at −4,
    // while 06:30 UTC, after the change to −5, reads 01:30 again. Kolkata's +5:30 carries 20:00
    // into the next year, and years past 9999 are written without a sign.
    const Case cases[] = {
        {"3.0 UTC", "UTC", utc(2024, 3, 5, 6, 7, 8), "2024-03-05 06:07:08"},
        {"3.1 fraction dropped, not rounded", "UTC", utc(2024, 3, 5, 6, 7, 8, 999'999'999),
         "2024-03-05 06:07:08"},
        {"3.2 Berlin winter", "Europe/Berlin", utc(2024, 1, 15, 12), "2024-01-15 13:00:00"},
        {"3.3 Berlin summer", "Europe/Berlin", utc(2024, 7, 15, 12, 0, 0, 500'000'000),
         "2024-07-15 14:00:00"},
        {"3.4 New York before the clocks go back", "America/New_York", utc(2024, 11, 3, 5, 30),
         "2024-11-03 01:30:00"},
        {"3.5 New York after: the same reading", "America/New_York", utc(2024, 11, 3, 6, 30),
         "2024-11-03 01:30:00"},
        {"3.6 across the date line", "Asia/Kolkata", utc(2024, 12, 31, 20), "2025-01-01 01:30:00"},
        {"3.7 year past 9999 keeps its digits, no sign", "Europe/Berlin", utc(262142, 6, 1, 12),
         "262142-06-01 14:00:00"},
        {"3.8 Chromium's epoch", "UTC", utc(1601, 1, 1, 0, 0, 1), "1601-01-01 00:00:01"},
    };
    for (const Case& c : cases) {
        // DisplayZone{} follows TZ here, so each case sets its own zone before formatting.
        ScopedTz tz(c.zone);
        EXPECT_EQ(zone_time_text(c.t, DisplayZone{}), c.want) << c.name;
    }
}

// 3.9: an instant the zone cannot convert (a year beyond the C library's
// range) shows its UTC reading rather than nothing.
TEST(CsvText, LocalColumnFallsBackToTheUtcReading) {
    ScopedTz tz("Europe/Berlin");
    // Day 10^12 lies far beyond the years the C library converts. 3661 s is 01:01:01, and
    // 5,000,000 ns is .005.
    const UtcDateTime far{std::chrono::sys_days{std::chrono::days{1'000'000'000'000}}, 3661,
                          5'000'000};
    std::string want = csv_utc_time_text(far);  // "+YYYYYYYYYY-MM-DDT01:01:01.005+00:00"
    ASSERT_EQ(want.front(), '+');
    // want.find('.') - 1 is the length from index 1 up to the dot, so the '+', the fraction and
    // the offset are all dropped. Turning 'T' into a space then gives the local column's form:
    // "+...-MM-DDT01:01:01.005+00:00" becomes "...-MM-DD 01:01:01".
    want = want.substr(1, want.find('.') - 1);
    want[want.find('T')] = ' ';
    EXPECT_EQ(zone_time_text(far, DisplayZone{}), want);
}

TEST(CsvText, FormatsClockReadings) {
    struct Case {
        const char* name;
        ClockReading r;
        const char* want;
    };
    // Readings are printed as given, with no range check. The year is padded to four digits after
    // any sign, and a second of 60 passes through.
    const Case cases[] = {
        {"3.10 padded", {5, 1, 2, 3, 4, 5}, "0005-01-02 03:04:05"},
        {"3.11 five digits", {10000, 12, 31, 23, 59, 59}, "10000-12-31 23:59:59"},
        {"3.12 negative", {-12, 1, 1, 0, 0, 0}, "-0012-01-01 00:00:00"},
        {"3.13 leap second", {2016, 12, 31, 23, 59, 60}, "2016-12-31 23:59:60"},
    };
    for (const Case& c : cases) EXPECT_EQ(clock_reading_text(c.r), c.want) << c.name;
}

// 4.x: whole files, byte for byte.
struct CsvTables : ::testing::Test {
    // tz sets TZ to UTC on construction, before SetUp runs, and SetUp skips the test where the
    // local zone still is not UTC. As a result, the local column shows the same clock time as the
    // UTC one.
    void SetUp() override { SKIP_UNLESS_LOCAL_ZONE_IS_UTC(); }
    ScopedTz tz{"UTC"};
};

TEST_F(CsvTables, History) {
    const std::vector<HistoryRow> rows = {
        {"Chrome", "Default", "https://example.com/", "Example Domain", utc(2024, 5, 1, 10, 0, 0),
         3},
        {"Chrome", "Default", "https://example.com/?q=a,b", "Comma, in title",
         utc(2024, 5, 1, 10, 0, 0, 500'000'000), 0},
        {"Edge", "Profile 1", "https://q.example/", "He said \"no\"", utc(2024, 5, 2), 4294967295u},
        {"Firefox", "abc.default", "https://cr.example/", "carriage\rreturn", utc(2024, 5, 3), 1},
    };
    // Rows come out in this order, 3, 1, 0, 2, not in storage order. The header puts title before
    // url although each row lists url first. Visits of 4294967295 are written in full, and a lone
    // carriage return forces quotes.
    const std::size_t order[] = {3, 1, 0, 2};
    EXPECT_EQ(csv_table_text<HistoryArtifact>(rows, order, DisplayZone{}),
              "when_utc,when_local,browser,profile,title,url,visits\n"
              "2024-05-03T00:00:00+00:00,2024-05-03 00:00:00,Firefox,abc.default,"
              "\"carriage\rreturn\",https://cr.example/,1\n"
              "2024-05-01T10:00:00.500+00:00,2024-05-01 10:00:00,Chrome,Default,"
              "\"Comma, in title\",\"https://example.com/?q=a,b\",0\n"
              "2024-05-01T10:00:00+00:00,2024-05-01 10:00:00,Chrome,Default,Example Domain,"
              "https://example.com/,3\n"
              "2024-05-02T00:00:00+00:00,2024-05-02 00:00:00,Edge,Profile 1,"
              "\"He said \"\"no\"\"\",https://q.example/,4294967295\n");
}

// A folder with a comma is quoted with its double spaces kept, and 6,000 ns shows as the six-digit
// fraction .000006.
TEST_F(CsvTables, Bookmarks) {
    const std::vector<BookmarkRow> rows = {
        {"Chrome", "Default", "Bookmarks bar  >  News, daily", "Paper", "https://paper.example/",
         utc(2023, 1, 2, 3, 4, 5, 6'000)},
    };
    const std::size_t order[] = {0};
    EXPECT_EQ(csv_table_text<BookmarksArtifact>(rows, order, DisplayZone{}),
              "added_utc,added_local,browser,profile,folder,name,url\n"
              "2023-01-02T03:04:05.000006+00:00,2023-01-02 03:04:05,Chrome,Default,"
              "\"Bookmarks bar  >  News, daily\",Paper,https://paper.example/\n");
}

// The largest uint64 byte count is written in full. Empty texts leave adjacent commas, and an
// empty mime, the last column, leaves a trailing comma.
TEST_F(CsvTables, Downloads) {
    const std::vector<DownloadRow> rows = {
        {"Chrome", "Default", "setup.exe", "C:\\Users\\a\\Downloads\\setup.exe",
         "https://dl.example/setup.exe", "Complete", "application/x-msdownload",
         std::numeric_limits<std::uint64_t>::max(), utc(2022, 8, 9, 10, 11, 12, 13)},
        {"Edge", "Default", "", "", "https://dl.example/", "Cancelled", "", 0, utc(2022, 8, 9)},
    };
    const std::size_t order[] = {0, 1};
    EXPECT_EQ(csv_table_text<DownloadsArtifact>(rows, order, DisplayZone{}),
              "start_utc,start_local,browser,profile,filename,target_path,url,bytes,state,mime\n"
              "2022-08-09T10:11:12.000000013+00:00,2022-08-09 10:11:12,Chrome,Default,setup.exe,"
              "C:\\Users\\a\\Downloads\\setup.exe,https://dl.example/setup.exe,"
              "18446744073709551615,Complete,application/x-msdownload\n"
              "2022-08-09T00:00:00+00:00,2022-08-09 00:00:00,Edge,Default,,,https://dl.example/,0,"
              "Cancelled,\n");
}

// With no install time, both time columns are empty, so the line starts with two commas. enabled
// is written as false or true.
TEST_F(CsvTables, ExtensionWithoutInstallTimeStartsWithTwoCommas) {
    const std::vector<ExtensionRow> rows = {
        {"Chrome", "Default", "abcdefghijklmnopabcdefghijklmnop", "Reader", "1.2.3", "Reads, aloud",
         std::nullopt, false},
        {"Firefox", "abc.default", "addon@example.org", "Blocker", "5.0", "", utc(2021, 4, 5),
         true},
    };
    const std::size_t order[] = {0, 1};
    EXPECT_EQ(csv_table_text<ExtensionsArtifact>(rows, order, DisplayZone{}),
              "installed_utc,installed_local,browser,profile,id,name,version,enabled,description\n"
              ",,Chrome,Default,abcdefghijklmnopabcdefghijklmnop,Reader,1.2.3,false,"
              "\"Reads, aloud\"\n"
              "2021-04-05T00:00:00+00:00,2021-04-05 00:00:00,Firefox,abc.default,"
              "addon@example.org,Blocker,5.0,true,\n");
}

// 23:30 UTC crosses midnight in Berlin: it reads 00:30 at +1 in January and 01:30 at +2 in July,
// so the local date is a day after the UTC date.
TEST_F(CsvTables, LocalColumnFollowsTheZone) {
    SKIP_UNLESS_TZ_MOVES_LOCAL_ZONE();
    ScopedTz berlin("Europe/Berlin");
    const std::vector<BookmarkRow> rows = {
        {"Chrome", "Default", "", "Winter", "https://w.example/", utc(2024, 1, 1, 23, 30)},
        {"Chrome", "Default", "", "Summer", "https://s.example/", utc(2024, 7, 1, 23, 30)},
    };
    const std::size_t order[] = {0, 1};
    EXPECT_EQ(csv_table_text<BookmarksArtifact>(rows, order, DisplayZone{}),
              "added_utc,added_local,browser,profile,folder,name,url\n"
              "2024-01-01T23:30:00+00:00,2024-01-02 00:30:00,Chrome,Default,,Winter,"
              "https://w.example/\n"
              "2024-07-01T23:30:00+00:00,2024-07-02 01:30:00,Chrome,Default,,Summer,"
              "https://s.example/\n");
}

// Only rows named in the order are written, so an empty order leaves out the one row that rows
// holds.
TEST_F(CsvTables, NoRowsGiveTheHeaderAlone) {
    const std::vector<HistoryRow> rows = {
        {"Chrome", "Default", "https://example.com/", "hidden", utc(2024, 1, 1), 1}};
    EXPECT_EQ(csv_table_text<HistoryArtifact>(rows, {}, DisplayZone{}),
              "when_utc,when_local,browser,profile,title,url,visits\n");
}

// 5.x: the file streamed in pieces is the file built whole, at buffer
// sizes that cut it at every kind of place, and a failing write ends it.
TEST(CsvText, StreamedPiecesJoinToTheWholeFile) {
    // 300 rows whose urls each hold a comma, so every url is quoted, and whose titles run from 0
    // to 39 letters, so lines vary in length.
    std::vector<HistoryRow> rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back({"Chrome", "Default", "https://e.test/?a=" + std::to_string(i) + ",b",
                        std::string(static_cast<std::size_t>(i % 40), 'x'), utc(2024, 5, 1), 7});
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::string whole = csv_table_text<HistoryArtifact>(rows, order, DisplayZone{});
    // A 1-byte buffer is filled by every line, 64 and 1000 bytes hold anything from part of a line
    // to several lines, and 1 MiB holds the whole file.
    for (std::size_t buffer :
         {std::size_t{1}, std::size_t{64}, std::size_t{1000}, std::size_t{1} << 20}) {
        std::string joined;
        std::size_t pieces = 0;
        stream_csv_table<HistoryArtifact>(
            rows, order, DisplayZone{},
            [&](std::string_view piece) {
                joined.append(piece);
                ++pieces;
                // Each piece is allowed 200 bytes of slack above the buffer size.
                EXPECT_LE(piece.size(), buffer + 200) << "5.0 no piece much beyond the buffer";
                return true;
            },
            buffer);
        EXPECT_EQ(joined, whole) << "5.1 buffer " << buffer;
        // This requires at least one piece per buffer-plus-200 bytes, capped at 301, the header
        // line plus 300 rows. For the 1 MiB buffer the bound is zero.
        EXPECT_GE(pieces, std::min<std::size_t>(whole.size() / (buffer + 200), 301));
    }
    std::size_t calls = 0;
    // The comma expression counts the call and then returns false, so the very first piece already
    // fails.
    stream_csv_table<HistoryArtifact>(
        rows, order, DisplayZone{}, [&](std::string_view) { return ++calls, false; }, 64);
    EXPECT_EQ(calls, 1u) << "5.2 a failed write ends the stream";
}

// 5.x: a table of many blocks, turned into text on several threads, is
// the same bytes as its lines made one after another on this thread, in
// the display order given, with local times in a zone of its own and in
// the system's; a write that fails part-way ends the stream there.
TEST(CsvText, ATableOfManyBlocksStreamsTheLinesInOrder) {
    // TZ is New York while one pass formats in Berlin, so the Berlin times must come from the
    // opened zone, not from TZ. The pass with the empty zone id uses the system zone.
    ScopedTz tz("America/New_York");
    std::vector<HistoryRow> rows;
    const std::size_t count = 70'000;  // several blocks for every thread of a big machine
    // 7919 shares no factor with 70,000 (2^4 × 5^4 × 7), so (i × 7919) % count visits each of 0 to
    // 69,999 once, in scrambled order. At 9001 s per step from 1,000,000,000, the times span about
    // 630 million seconds, roughly twenty years.
    for (std::size_t i = 0; i < count; ++i) {
        // Times over many years, across DST changes, out of order.
        const std::int64_t s =
            1'000'000'000 + static_cast<std::int64_t>((i * 7919) % count) * 9'001;
        // Every third row, where i is a multiple of 3, gets a title with a comma and quotes, so
        // quoting happens throughout the table.
        rows.push_back({"Chrome", "Default", "https://e.test/" + std::to_string(i),
                        i % 3 ? "title " + std::to_string(i) : "a,\"b\"", utc_from_unix(s),
                        static_cast<std::uint32_t>(i)});
    }
    std::vector<std::size_t> order(count);
    // iota through reverse iterators writes count − 1 down to 0, so the table is written last row
    // first.
    std::iota(order.rbegin(), order.rend(), std::size_t{0});
    for (const char* zone_id : {"Europe/Berlin", ""}) {
        const DisplayZone zone = open_display_zone(zone_id);
        // The expected text is built on this thread, one row at a time, in the same order and with
        // the same zone.
        std::string want = csv_header<HistoryArtifact>() + "\n";
        for (std::size_t i : order) append_csv_row<HistoryArtifact>(want, rows[i], zone);
        std::string joined;
        std::size_t pieces = 0;
        stream_csv_table<HistoryArtifact>(
            rows, order, zone,
            [&](std::string_view piece) {
                joined.append(piece);
                ++pieces;
                return true;
            },
            std::size_t{1} << 16);
        // Comparing with == under EXPECT_TRUE and printing only the two sizes keeps a failure
        // message short instead of dumping megabytes of text.
        EXPECT_TRUE(joined == want) << "5.3 zone '" << zone_id << "': " << joined.size() << " of "
                                    << want.size() << " bytes";
        // At least one piece per 64 KiB of output.
        EXPECT_GE(pieces, want.size() >> 16);

        std::string first;
        std::size_t calls = 0;
        stream_csv_table<HistoryArtifact>(
            rows, order, zone,
            [&](std::string_view piece) {
                // The fifth write fails, so calls must stop at 5. The text kept from the first
                // four pieces must be the start of the expected file, in order, even though the
                // lines were made on several threads.
                if (++calls == 5) return false;
                first.append(piece);
                return true;
            },
            std::size_t{1} << 16);
        EXPECT_EQ(calls, 5u) << "5.4 nothing is written after a failed write";
        EXPECT_EQ(first, want.substr(0, first.size()));
    }
}

// Each header names as many columns as the data line has.
TEST(CsvText, HeadersMatchTheDataLines) {
    // for_each_artifact calls the lambda once per artifact type with a value of that type. A
    // default row has empty texts, so no field adds a comma of its own, and the commas in each
    // line count its columns.
    for_each_artifact([](auto artifact) {
        using Artifact = decltype(artifact);
        const std::string header = csv_header<Artifact>();
        std::string line;
        append_csv_row<Artifact>(line, typename Artifact::Row{}, DisplayZone{});
        EXPECT_EQ(std::count(header.begin(), header.end(), ','),
                  std::count(line.begin(), line.end(), ','))
            << header;
    });
}

}  // namespace
}  // namespace corvane
