#include "extract/sqlite_query.h"

#include <fmt/format.h>

#include "extract/utf8.h"
#include "platform/files.h"

namespace corvane {
namespace {

constexpr int kBusyTimeoutMs = 5000;

std::string library_message(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

std::expected<int, ColumnError> storage_class(sqlite3_stmt* row, int column) {
    if (column < 0 || column >= sqlite3_data_count(row))
        return std::unexpected(ColumnError::NoSuchColumn);
    return sqlite3_column_type(row, column);
}

// The bytes of a TEXT value; sqlite3_column_text gives NULL for an empty one
// only when memory runs out, which counts as empty here.
std::expected<std::string, ColumnError> text_value(sqlite3_stmt* row, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    const int size = sqlite3_column_bytes(row, column);
    std::string_view text =
        bytes ? std::string_view(bytes, static_cast<std::size_t>(size)) : std::string_view();
    if (!is_valid_utf8(text)) return std::unexpected(ColumnError::NotUtf8);
    return std::string(text);
}

}  // namespace

std::expected<Connection, std::string> open_readonly(const std::filesystem::path& copy) {
    auto fail = [&](std::string_view message) {
        return std::unexpected(fmt::format("open {}: {}", path_display_text(copy), message));
    };
    // Without the library's own mutexes a no-mutex connection is only safe if
    // the library was built for threads at all.
    if (sqlite3_threadsafe() == 0)
        return fail("SQLite was compiled or configured for single-threaded use only");
    sqlite3* raw = nullptr;
    // The library takes the path's native bytes on POSIX and UTF-8 on
    // Windows, which is what path_bytes gives.
    int rc = sqlite3_open_v2(path_bytes(copy).c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) return fail(library_message(db.get(), rc));
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    return db;
}

std::expected<Statement, std::string> prepare_query(sqlite3* db, std::string_view sql,
                                                    std::string_view table) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), 0, &raw, nullptr);
    Statement statement(raw);
    if (rc == SQLITE_OK && statement) return statement;
    std::string message = rc == SQLITE_OK ? "not a statement" : library_message(db, rc);
    if (int offset = sqlite3_error_offset(db); rc != SQLITE_OK && offset >= 0)
        message = fmt::format("{} in {} at offset {}", message, sql, offset);
    return std::unexpected(fmt::format("prepare {}: {}", table, message));
}

bool step_row(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) sqlite3_reset(statement);
    return false;
}

std::expected<std::int64_t, ColumnError> read_integer(sqlite3_stmt* row, int column) {
    auto type = storage_class(row, column);
    if (!type) return std::unexpected(type.error());
    if (*type != SQLITE_INTEGER) return std::unexpected(ColumnError::WrongType);
    return sqlite3_column_int64(row, column);
}

std::expected<std::string, ColumnError> read_text(sqlite3_stmt* row, int column) {
    auto type = storage_class(row, column);
    if (!type) return std::unexpected(type.error());
    if (*type != SQLITE_TEXT) return std::unexpected(ColumnError::WrongType);
    return text_value(row, column);
}

std::expected<std::optional<std::string>, ColumnError> read_optional_text(sqlite3_stmt* row,
                                                                          int column) {
    auto type = storage_class(row, column);
    if (!type) return std::unexpected(type.error());
    if (*type == SQLITE_NULL) return std::optional<std::string>{};
    if (*type != SQLITE_TEXT) return std::unexpected(ColumnError::WrongType);
    auto text = text_value(row, column);
    if (!text) return std::unexpected(text.error());
    return std::optional<std::string>{std::move(*text)};
}

}  // namespace corvane
