// Read-only SQLite access to temporary database copies: connections, the
// query procedure every database step runs, and the three column reads.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
// Sole owners: a connection is closed, a statement finalised, when its owner ends.
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The longest single value (text or blob) a connection reads or makes. Far
// above anything a browser stores (a URL is at most a few megabytes), low
// enough that a hostile value cannot take gigabytes.
inline constexpr int kMaxValueBytes = 64 << 20;

// Opens `copy` read-only, without a connection mutex (the connection stays on
// the thread that opened it), with extended result codes and a 5000 ms busy
// timeout. The browsers' databases hold tables only, and evidence is hostile
// input, so the connection neither expands views nor trusts what the schema
// asks to run (a query naming a view fails to prepare), and no value may be
// longer than kMaxValueBytes. Error: "open {}: {}" with the path and the
// library's message. SQLite reads the file lazily, so a file that is not a
// database opens fine and fails at its first preparation.
std::expected<Connection, std::string> open_readonly(const std::filesystem::path& copy);

// Prepares `sql` as one statement, after checking that every name after a
// FROM or a JOIN in it is a plain table of the main schema (the readers'
// fixed SQL names its tables so). Error: "prepare {}: \"{}\" is a {}, not a
// table" with `table`, the name and what the schema makes of it ("view",
// "virtual"), or "prepare {}: \"{}\" computes columns, not a plain table"
// for a table with generated columns; else "prepare {}: {}" with `table` and
// the library's message, which reads "{} in {} at offset {}" (message, SQL,
// byte offset) when the library knows where in the SQL the error lies. Every
// library message in an error text is made valid UTF-8 (it may quote bytes
// of the file).
std::expected<Statement, std::string> prepare_query(sqlite3* db, std::string_view sql,
                                                    std::string_view table);

// Steps to the next row: true on a row, false at the end of the result. On a
// failure the statement is reset and the error is the library's message made
// valid UTF-8, or kWorkLimitText when the work limit of the connection's
// query (see QueryWorkLimit) stopped it (nothing else interrupts a query; a
// stop request ends it the same way).
std::expected<bool, std::string> step_row(sqlite3_stmt* statement);

inline constexpr std::string_view kWorkLimitText =
    "the query took more work than a database of this size can need";

// The number of virtual machine steps a query on a database file of
// `file_bytes` may take: a floor for small files plus a generous amount per
// byte. Reading every row of a browser's table takes under one step per
// byte; a file whose query takes far more is built to hold the scan.
std::uint64_t query_work_budget(std::uint64_t file_bytes);

// What the connection's database holds, in bytes: its page count times its
// page size, or the space its main file and write-ahead log take on disk
// when that is smaller (a file with holes claims a size its data does not
// have). 0 when neither can be told.
std::uint64_t held_database_bytes(sqlite3* db);

// While it lives, queries on `db` stop (their step fails with
// kWorkLimitText) once they have taken query_work_budget of
// held_database_bytes, and at once when the job running on this thread is
// asked to stop (platform/worker.h: a scan whose window closed). One per
// connection at a time; it must end before the connection does.
class QueryWorkLimit {
  public:
    explicit QueryWorkLimit(sqlite3* db);
    ~QueryWorkLimit();
    QueryWorkLimit(const QueryWorkLimit&) = delete;
    QueryWorkLimit& operator=(const QueryWorkLimit&) = delete;

  private:
    static int on_progress(void* self);
    sqlite3* db_;
    std::uint64_t calls_left_ = 0;
};

// Why a column read failed.
enum class ColumnError {
    NoSuchColumn,  // the index is beyond the row's columns
    WrongType,     // the value's storage class is not one the read accepts
    NotUtf8,       // TEXT whose bytes are not valid UTF-8
};

// The value's storage class in this row decides, not the declared column type.
// INTEGER only; numeric TEXT or a REAL that happens to be whole fails.
std::expected<std::int64_t, ColumnError> read_integer(sqlite3_stmt* row, int column);
// TEXT holding valid UTF-8 only.
std::expected<std::string, ColumnError> read_text(sqlite3_stmt* row, int column);
// NULL gives none; otherwise as read_text.
std::expected<std::optional<std::string>, ColumnError> read_optional_text(sqlite3_stmt* row,
                                                                          int column);

// How many rows of `row_bytes` to reserve for a query of `table`: its
// largest rowid (a seek, not a count: rows are rarely deleted from these
// tables), at most one row per `row_bytes` of held_database_bytes, so a
// hostile rowid cannot reserve more memory than the file's own size. 0 when
// the table has no rowid or cannot be read (the query then says why).
std::size_t rows_to_reserve(sqlite3* db, std::string_view table, std::size_t row_bytes);

// "read stopped after {} rows: {}".
std::string read_stopped_text(std::uint64_t rows, std::string_view cause);

// The query procedure: takes the connection, prepares `sql` (no parameters,
// nothing bound), reserves room in `rows` for rows_to_reserve of `table`, steps
// through every row under a QueryWorkLimit and appends
// what `read_row` makes of it to `rows`; a row for which `read_row` gives
// none is dropped. A failure while stepping ends the rows, and the rows read
// so far stand in `rows`, but it is an error all the same: "read stopped
// after {} rows: {}" with the number of rows the query gave and the cause
// (see step_row), so a table read only in part never looks whole. The
// statement is finalised and the connection closed before it returns.
// Error: that, or the preparation message (see prepare_query).
template <class Row, class ReadRow>
std::expected<void, std::string> run_query(Connection db, std::string_view sql,
                                           std::string_view table, std::vector<Row>& rows,
                                           ReadRow&& read_row) {
    auto statement = prepare_query(db.get(), sql, table);
    if (!statement) return std::unexpected(std::move(statement.error()));
    QueryWorkLimit limit(db.get());
    // Reserved up front: a vector that regrows holds two copies of its rows
    // for a moment and, on average, room for half as many again.
    rows.reserve(rows.size() + rows_to_reserve(db.get(), table, sizeof(Row)));
    std::uint64_t count = 0;
    for (;;) {
        auto stepped = step_row(statement->get());
        if (!stepped) return std::unexpected(read_stopped_text(count, stepped.error()));
        if (!*stepped) return {};
        ++count;
        if (std::optional<Row> row = read_row(statement->get())) rows.push_back(std::move(*row));
    }
}

// One database step of a reader: open_readonly on `copy`, then run_query.
// Error: the open or the preparation message.
template <class Row, class ReadRow>
std::expected<void, std::string> query_copy(const std::filesystem::path& copy, std::string_view sql,
                                            std::string_view table, std::vector<Row>& rows,
                                            ReadRow&& read_row) {
    auto db = open_readonly(copy);
    if (!db) return std::unexpected(std::move(db.error()));
    return run_query(std::move(*db), sql, table, rows, std::forward<ReadRow>(read_row));
}

}  // namespace corvane
