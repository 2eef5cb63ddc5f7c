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

// Opens `copy` read-only, without a connection mutex (the connection stays on
// the thread that opened it), with extended result codes and a 5000 ms busy
// timeout. Error: "open {}: {}" with the path and the library's message.
// SQLite reads the file lazily, so a file that is not a database opens fine
// and fails at its first preparation.
std::expected<Connection, std::string> open_readonly(const std::filesystem::path& copy);

// Prepares `sql` as one statement. Error: "prepare {}: {}" with `table` and
// the library's message, which reads "{} in {} at offset {}" (message, SQL,
// byte offset) when the library knows where in the SQL the error lies.
std::expected<Statement, std::string> prepare_query(sqlite3* db, std::string_view sql,
                                                    std::string_view table);

// Steps to the next row: true on a row, false at the end of the result and
// on any failure, after which the statement is reset. A failure part-way
// through therefore ends the rows like the end of the result does.
bool step_row(sqlite3_stmt* statement);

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

// The query procedure: takes the connection, prepares `sql` (no parameters,
// nothing bound), steps through every row and appends what `read_row` makes
// of it to `rows`; a row for which `read_row` gives none is dropped. A
// failure while stepping ends the rows silently: the rows read so far stand.
// The statement is finalised and the connection closed before it returns.
// Error: the preparation message (see prepare_query).
template <class Row, class ReadRow>
std::expected<void, std::string> run_query(Connection db, std::string_view sql,
                                           std::string_view table, std::vector<Row>& rows,
                                           ReadRow&& read_row) {
    auto statement = prepare_query(db.get(), sql, table);
    if (!statement) return std::unexpected(std::move(statement.error()));
    while (step_row(statement->get())) {
        if (std::optional<Row> row = read_row(statement->get())) rows.push_back(std::move(*row));
    }
    return {};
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
