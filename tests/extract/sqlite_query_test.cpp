// The read-only connection, the query procedure and the column reads.
#include "extract/sqlite_query.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/profile_test.h"

namespace corvane {
namespace {

using test::exec_sql;
using test::TempTree;
using test::write_file;

// A closed connection leaves nothing open on its file.
int descriptors_open_on(const std::filesystem::path& file) { return test::open_handles_on(file); }

// Tests the read-only SQLite path: open_readonly, prepare_query, step_row, the column reads, and
// query_copy, which joins them and hands each row to a reader that may keep or drop it.
// QueryResult keeps the rows beside the outcome because a query that fails part way still returns
// the rows read so far. query_texts fills it with column 0 as text, and texts_of folds it into one
// expected where only the error matters. After runs the tests check that no handle stays open on
// the file; other cases cover row reservation, the work budget and refused views.
struct QueryResult {
    std::vector<std::string> rows;
    std::expected<void, std::string> result;
};

// Column errors become "<unreadable>" rather than nullopt, because a nullopt from the reader drops
// the row; so every stepped row is kept and rows.size() matches the count in a "read stopped
// after" error.
QueryResult query_texts(const std::filesystem::path& db, std::string_view sql) {
    QueryResult out;
    out.result = query_copy(db, sql, "t", out.rows, [](sqlite3_stmt* row) {
        return std::optional<std::string>(read_text(row, 0).value_or("<unreadable>"));
    });
    return out;
}

// On failure the rows read so far are discarded and only the error is returned.
std::expected<std::vector<std::string>, std::string> texts_of(const std::filesystem::path& db,
                                                              std::string_view sql) {
    QueryResult out = query_texts(db, sql);
    if (!out.result) return std::unexpected(out.result.error());
    return out.rows;
}

TEST(ColumnReads, ByStorageClassOfEachValue) {
    TempTree dir;
    auto db = dir.path() / "values.sqlite";
    // One value per row, inserted in the order of the expected table below, which the read walks
    // by rowid.
    exec_sql(db,
             "CREATE TABLE t(v);"
             "INSERT INTO t VALUES (NULL), (42), (-7), (2.5), (1.0), ('text'), ('123'), (''),"
             " (X'0102'), (X''), (CAST(X'C328' AS TEXT)), (CAST(X'6100FF' AS TEXT)),"
             " ('Köln – 東京 🦊'), (CAST(X'610062' AS TEXT));");
    using E = ColumnError;
    struct Expect {
        const char* what;
        std::expected<std::int64_t, E> integer;
        std::expected<std::string, E> text;
        std::expected<std::optional<std::string>, E> optional_text;
    };
    // read_integer takes only INTEGER, so REAL fails even when whole, as with 1.0; read_text takes
    // only TEXT, not NULL or BLOB; read_optional_text differs from it only by giving nullopt for
    // NULL. TEXT that is not UTF-8 gives NotUtf8 from both text reads, and a NUL inside TEXT is
    // kept, giving three bytes.
    const std::vector<Expect> expected = {
        {"NULL", std::unexpected(E::WrongType), std::unexpected(E::WrongType), std::nullopt},
        {"INTEGER", 42, std::unexpected(E::WrongType), std::unexpected(E::WrongType)},
        {"negative INTEGER", -7, std::unexpected(E::WrongType), std::unexpected(E::WrongType)},
        {"REAL", std::unexpected(E::WrongType), std::unexpected(E::WrongType),
         std::unexpected(E::WrongType)},
        {"whole REAL", std::unexpected(E::WrongType), std::unexpected(E::WrongType),
         std::unexpected(E::WrongType)},
        {"TEXT", std::unexpected(E::WrongType), "text", "text"},
        {"numeric TEXT", std::unexpected(E::WrongType), "123", "123"},
        {"empty TEXT", std::unexpected(E::WrongType), "", ""},
        {"BLOB", std::unexpected(E::WrongType), std::unexpected(E::WrongType),
         std::unexpected(E::WrongType)},
        {"empty BLOB", std::unexpected(E::WrongType), std::unexpected(E::WrongType),
         std::unexpected(E::WrongType)},
        {"TEXT cut inside a character", std::unexpected(E::WrongType), std::unexpected(E::NotUtf8),
         std::unexpected(E::NotUtf8)},
        {"TEXT with a stray byte", std::unexpected(E::WrongType), std::unexpected(E::NotUtf8),
         std::unexpected(E::NotUtf8)},
        {"non-ASCII TEXT", std::unexpected(E::WrongType), "Köln – 東京 🦊",
         "Köln – 東京 🦊"},
        {"TEXT holding a NUL", std::unexpected(E::WrongType), std::string("a\0b", 3),
         std::string("a\0b", 3)},
    };

    auto conn = open_readonly(db);
    ASSERT_TRUE(conn) << conn.error();
    auto statement = prepare_query(conn->get(), "SELECT v FROM t ORDER BY rowid", "t");
    ASSERT_TRUE(statement) << statement.error();
    std::size_t i = 0;
    // An error from step_row also ends the loop; the count check after it catches rows that were
    // never reached.
    for (; step_row(statement->get()).value_or(false); ++i) {
        ASSERT_LT(i, expected.size());
        SCOPED_TRACE(expected[i].what);
        sqlite3_stmt* row = statement->get();
        EXPECT_EQ(read_integer(row, 0), expected[i].integer);
        EXPECT_EQ(read_text(row, 0), expected[i].text);
        EXPECT_EQ(read_optional_text(row, 0), expected[i].optional_text);
        // Column 1 is past the single column and -1 is negative; each read refuses both with
        // NoSuchColumn.
        for (int column : {1, -1}) {
            EXPECT_EQ(read_integer(row, column), std::unexpected(E::NoSuchColumn));
            EXPECT_EQ(read_text(row, column), std::unexpected(E::NoSuchColumn));
            EXPECT_EQ(read_optional_text(row, column), std::unexpected(E::NoSuchColumn));
        }
    }
    EXPECT_EQ(i, expected.size());
}

TEST(QueryProcedure, ErrorTexts) {
    TempTree dir;
    auto db = dir.path() / "t.sqlite";
    exec_sql(db, "CREATE TABLE t(a, b); INSERT INTO t VALUES ('x', 1);");
    auto garbage = dir.path() / "garbage.sqlite";
    std::string noise(3000, '\0');
    // A fixed formula gives the same bytes on every run; the first byte is 0, so the file cannot
    // begin with the SQLite header.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) % 251);
    write_file(garbage, noise);
    auto missing = dir.path() / "missing.sqlite";

    // Errors give the label passed to query_copy, here "t", after "prepare"; where the library
    // reports a position the SQL and offset follow, as "nope" starting at offset 10 of "SELECT a,
    // nope FROM t". A failed open names the path instead of the label.
    struct Case {
        const char* what;
        std::filesystem::path file;
        const char* sql;
        std::string expected;
    } cases[] = {
        {"1.0 missing column, with its position", db, "SELECT a, nope FROM t",
         "prepare t: no such column: nope in SELECT a, nope FROM t at offset 10"},
        {"1.1 missing table", db, "SELECT a FROM urls", "prepare t: no such table: urls"},
        {"1.2 syntax", db, "SELEC a FROM t",
         "prepare t: near \"SELEC\": syntax error in SELEC a FROM t at offset 0"},
        {"1.3 not a database: the library's message alone", garbage, "SELECT a FROM t",
         "prepare t: file is not a database"},
        {"1.4 no file to open", missing, "SELECT a FROM t",
         "open " + missing.string() + ": unable to open database file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto rows = texts_of(c.file, c.sql);
        ASSERT_FALSE(rows);
        EXPECT_EQ(rows.error(), c.expected);
        // Even after a failed open or prepare, nothing may stay open on the file.
        EXPECT_EQ(descriptors_open_on(c.file), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a read-only open must not create the file";
}

TEST(QueryProcedure, DropsRowsTheReaderRejectsAndClosesEverything) {
    TempTree dir;
    auto db = dir.path() / "t.sqlite";
    // The NULL in the middle row fails read_text, so the reader returns nullopt and that row is
    // left out while the row after it still comes.
    exec_sql(db, "CREATE TABLE t(a, b); INSERT INTO t VALUES ('keep', 1), (NULL, 2), ('also', 3);");
    std::vector<std::string> rows;
    auto result = query_copy(db, "SELECT a FROM t ORDER BY b", "t", rows, [](sqlite3_stmt* row) {
        auto text = read_text(row, 0);
        return text ? std::optional<std::string>(*text) : std::nullopt;
    });
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(rows, (std::vector<std::string>{"keep", "also"}));
    EXPECT_EQ(descriptors_open_on(db), 0);
}

// Room is reserved for the table's largest rowid, but never for more rows
// than the file could hold, whatever rowid a hostile file claims.
TEST(QueryProcedure, ReservesRoomForTheTableButNoMoreThanTheFileCanHold) {
    TempTree dir;
    struct Case {
        const char* what;
        const char* schema;
        std::size_t row_bytes;
        std::size_t want;  // SIZE_MAX: the file's size over row_bytes
    };
    const Case cases[] = {
        {"rowids 1..300",
         "CREATE TABLE t(a); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
         "i + 1 FROM n WHERE i < 300) INSERT INTO t SELECT i FROM n;",
         16, 300},
        {"a huge rowid",
         "CREATE TABLE t(a); INSERT INTO t(rowid, a) VALUES (9000000000000000000, 1);", 100,
         SIZE_MAX},
        {"a negative rowid", "CREATE TABLE t(a); INSERT INTO t(rowid, a) VALUES (-5, 1);", 16, 0},
        {"an empty table", "CREATE TABLE t(a);", 16, 0},
        {"no rowid", "CREATE TABLE t(a PRIMARY KEY) WITHOUT ROWID; INSERT INTO t VALUES (1);", 16,
         0},
        {"a view", "CREATE TABLE u(a); INSERT INTO u VALUES (1); CREATE VIEW t AS SELECT a FROM u;",
         16, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto db = dir.path() / fmt::format("r{}.sqlite", n++);
        exec_sql(db, c.schema);
        auto conn = open_readonly(db);
        ASSERT_TRUE(conn) << conn.error();
        // rows_to_reserve gives the largest rowid, 300 for rowids 1 to 300, capped at the file's
        // size over row_bytes, so the rowid 9000000000000000000 reserves only size / 100 rows; a
        // negative rowid, an empty table, a WITHOUT ROWID table and a view give 0.
        const std::size_t want =
            c.want == SIZE_MAX ? std::filesystem::file_size(db) / c.row_bytes : c.want;
        EXPECT_EQ(rows_to_reserve(conn->get(), "t", c.row_bytes), want) << c.what;
    }
}

// A database whose table spans many pages, one of them overwritten in the
// middle of the file: stepping fails there.
std::filesystem::path damaged_database(const std::filesystem::path& dir, bool truncate) {
    // 2000 rows of 200-digit text on 4096-byte pages spread the table over many pages, so damage
    // at half the file falls among the rows.
    auto db = dir / (truncate ? "truncated.sqlite" : "damaged.sqlite");
    exec_sql(db,
             "PRAGMA page_size = 4096; CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT);"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
             " INSERT INTO t SELECT i, printf('%0200d', i) FROM n;");
    auto size = std::filesystem::file_size(db);
    if (truncate) {
        std::filesystem::resize_file(db, size / 2);
    } else {
        std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
        std::string junk(4096 * 3, '\xff');
        // The offset is half the size rounded down to a 4096-byte page boundary, and three whole
        // pages from there are overwritten with 0xff bytes.
        file.seekp(static_cast<std::streamoff>(size / 2 / 4096 * 4096));
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
        EXPECT_TRUE(file.good());
    }
    return db;
}

TEST(QueryProcedure, AFailurePartWayKeepsTheRowsReadSoFarAndSaysSo) {
    TempTree dir;
    auto db = damaged_database(dir.path(), false);
    QueryResult out = query_texts(db, "SELECT v FROM t");
    // Some rows before the damaged pages must be read, but not all 2000.
    EXPECT_GT(out.rows.size(), 100u);
    EXPECT_LT(out.rows.size(), 2000u);
    // Row i holds i + 1 padded to 200 digits, as printf('%0200d') wrote it, so the rows read must
    // be the first ones, in order, with none skipped.
    for (std::size_t i = 0; i < out.rows.size(); ++i)
        ASSERT_EQ(out.rows[i], fmt::format("{:0200}", i + 1));
    ASSERT_FALSE(out.result);
    // The message counts the rows kept and carries the library's own text.
    EXPECT_EQ(out.result.error(),
              fmt::format("read stopped after {} rows: database disk image is malformed",
                          out.rows.size()));
    EXPECT_EQ(descriptors_open_on(db), 0);
}

TEST(QueryProcedure, ATruncatedFileFailsToPrepare) {
    // Its header counts more pages than the file holds, which the library
    // reports before reading any row.
    TempTree dir;
    auto db = damaged_database(dir.path(), true);
    EXPECT_EQ(texts_of(db, "SELECT v FROM t"),
              std::unexpected(std::string("prepare t: database disk image is malformed")));
    EXPECT_EQ(descriptors_open_on(db), 0);
}

TEST(QueryProcedure, WorkAndValueLimitsEndHostileQueries) {
    // The readers' SQL reads tables only, but a table's rows and values are
    // the file's to choose; these queries stand for whatever work a hostile
    // file could make a query do.
    TempTree dir;
    auto db = dir.path() / "small.sqlite";
    exec_sql(db,
             "CREATE TABLE t(i INTEGER);"
             "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < 999)"
             " INSERT INTO t SELECT i FROM k;");
    // Both runaway queries stop with the same cause, kWorkLimitText, and any rows they produced
    // before stopping are counted in the message.
    const std::string work = fmt::format("{}", kWorkLimitText);
    struct Case {
        const char* what;
        const char* sql;
        std::string cause;
    } cases[] = {
        {"endless recursion",
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT 'x' FROM n", work},
        {"cross join", "SELECT 'x' FROM t a, t b, t c, t d, t e", work},
        {"a value just over the cap", "SELECT zeroblob(67108865)", "string or blob too big"},
    };
    // The recursion never ends by itself and the five-way join of 1000 rows asks for 10^15 rows,
    // so only the work limit stops them; the zeroblob is refused by the value cap with the
    // library's text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QueryResult out = query_texts(db, c.sql);
        ASSERT_FALSE(out.result);
        EXPECT_EQ(out.result.error(),
                  fmt::format("read stopped after {} rows: {}", out.rows.size(), c.cause));
    }
    // The cap leaves room for any real value.
    QueryResult big = query_texts(db, "SELECT printf('%.*c', 8000000, 'u')");
    ASSERT_TRUE(big.result) << big.result.error();
    ASSERT_EQ(big.rows.size(), 1u);
    EXPECT_EQ(big.rows[0].size(), 8000000u);
}

TEST(QueryProcedure, TheWorkBudgetGrowsWithTheFile) {
    // The budget is at least 1000000 for an empty file, grows by more than 10 per byte (a 1 MiB
    // file adds over 10 Mi of work), and saturates at the maximum rather than wrapping round.
    EXPECT_GE(query_work_budget(0), 1'000'000u);
    EXPECT_GT(query_work_budget(1 << 20), query_work_budget(0) + 10 * (1u << 20));
    EXPECT_EQ(query_work_budget(std::numeric_limits<std::uint64_t>::max()),
              std::numeric_limits<std::uint64_t>::max());
}

TEST(QueryProcedure, OnlyTablesAreRead) {
    TempTree dir;
    auto db = dir.path() / "views.sqlite";
    exec_sql(db,
             "CREATE TABLE t(v); INSERT INTO t VALUES ('row');"
             "CREATE VIEW urls AS SELECT v FROM t;"
             "CREATE VIRTUAL TABLE moz_places USING rtree(id, a, b);"
             "CREATE TABLE downloads(id INTEGER PRIMARY KEY,"
             " url TEXT AS (printf('%.*c', 2000000000 * (id > 1), 'u')));"
             "INSERT INTO downloads(id) VALUES (1);");
    EXPECT_EQ(texts_of(db, "SELECT v FROM t"), (std::vector<std::string>{"row"}));
    // The check matches names without regard to case, so "URLS" still finds the view urls; each
    // refusal comes at prepare with the object's name in quotes.
    EXPECT_EQ(texts_of(db, "SELECT v FROM URLS"),
              std::unexpected(std::string("prepare t: \"URLS\" is a view, not a table")));
    // A virtual table is refused even when it appears only in a join.
    EXPECT_EQ(texts_of(db, "SELECT a.v FROM t a JOIN moz_places p ON p.id = 1"),
              std::unexpected(std::string("prepare t: \"moz_places\" is a virtual, not a table")));
    // A generated column would run its printf on every read.
    EXPECT_EQ(texts_of(db, "SELECT url FROM downloads"),
              std::unexpected(
                  std::string("prepare t: \"downloads\" computes columns, not a plain table")));
    // A view reached under a name the check does not take apart is still
    // never expanded: the connection has views switched off.
    EXPECT_EQ(texts_of(db, "SELECT v FROM main.urls"),
              std::unexpected(std::string("prepare t: access to view \"urls\" prohibited")));
}

TEST(OpenReadonly, ReadOnlyWithExtendedResultCodes) {
    TempTree dir;
    auto db = dir.path() / "t.sqlite";
    exec_sql(db, "CREATE TABLE t(a); INSERT INTO t VALUES ('x');");
    auto before = test::read_file(db);
    auto conn = open_readonly(db);
    ASSERT_TRUE(conn) << conn.error();
    char* error = nullptr;
    // Writing through the connection fails with SQLITE_READONLY; the error text is freed because
    // sqlite3_exec allocates it.
    int rc = sqlite3_exec(conn->get(), "INSERT INTO t VALUES ('y')", nullptr, nullptr, &error);
    sqlite3_free(error);
    EXPECT_EQ(rc, SQLITE_READONLY);
    // Without extended codes this would be the plain SQLITE_ERROR.
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(conn->get(), "SELECT a FROM t ORDER BY a COLLATE nope", -1, 0, &raw,
                            nullptr);
    sqlite3_finalize(raw);
    EXPECT_EQ(rc, SQLITE_ERROR_MISSING_COLLSEQ);
    // Closing the connection must leave the file byte for byte as it was.
    conn->reset();
    EXPECT_EQ(test::read_file(db), before);
}

}  // namespace
}  // namespace corvane
