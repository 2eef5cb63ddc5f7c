#include "extract/sqlite_query.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <vector>

#include "extract/utf8.h"
#include "platform/files.h"
#include "platform/worker.h"

namespace corvane {
namespace {

constexpr int kBusyTimeoutMs = 5000;

// The work limit is checked once per this many virtual machine steps.
constexpr int kStepsPerCheck = 1000;
// Reading a browser's tables whole takes well under one step per byte of the
// file (about 20 steps per row of the bookmark join, rows of 50 bytes and
// more); the budget leaves a factor of 40 above that, and a floor for small
// files.
constexpr std::uint64_t kWorkFloor = 1'000'000;
constexpr std::uint64_t kWorkPerByte = 16;

// The library's messages may quote names and bytes from the file.
std::string library_message(sqlite3* db, int rc) {
    return to_lossy_utf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// The first column of the single-row pragma `sql` as an integer; none when
// it cannot be read.
std::optional<std::int64_t> pragma_integer(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, 0, &raw, nullptr) != SQLITE_OK) return std::nullopt;
    Statement statement(raw);
    if (sqlite3_step(raw) != SQLITE_ROW || sqlite3_column_type(raw, 0) != SQLITE_INTEGER)
        return std::nullopt;
    return sqlite3_column_int64(raw, 0);
}

}  // namespace

std::uint64_t held_database_bytes(sqlite3* db) {
    const char* name = sqlite3_db_filename(db, "main");
    if (!name || !*name) return 0;
    // The copy keeps a sparse source's holes, so its size may claim far
    // more than it holds; the space its data takes cannot.
    std::uint64_t on_disk = allocated_file_bytes(path_from_bytes(name)).value_or(0);
    if (const char* wal = sqlite3_filename_wal(name); wal && *wal)
        on_disk += allocated_file_bytes(path_from_bytes(wal)).value_or(0);
    const std::optional<std::int64_t> pages = pragma_integer(db, "PRAGMA page_count");
    const std::optional<std::int64_t> page_size = pragma_integer(db, "PRAGMA page_size");
    if (!pages || !page_size || *pages < 0 || *page_size <= 0) return on_disk;
    const auto count = static_cast<std::uint64_t>(*pages);
    const auto size = static_cast<std::uint64_t>(*page_size);
    if (count > on_disk / size) return on_disk;
    return std::min(on_disk, count * size);
}

namespace {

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

// The names that follow FROM or JOIN in `sql`: the tables the readers' own
// fixed queries read (they quote no names and alias every table plainly).
std::vector<std::string> queried_tables(std::string_view sql) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    for (char c : sql) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '(' || c == ')' || c == ',') {
            flush();
        } else {
            word += c;
        }
    }
    flush();
    auto keyword = [](const std::string& w, std::string_view k) {
        return w.size() == k.size() &&
               std::equal(w.begin(), w.end(), k.begin(), [](char a, char b) {
                   return std::toupper(static_cast<unsigned char>(a)) == b;
               });
    };
    std::vector<std::string> tables;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (keyword(words[i], "FROM") || keyword(words[i], "JOIN")) tables.push_back(words[i + 1]);
    }
    return tables;
}

// The first row's first column of `sql` with `name` bound to ?1, as text;
// none when there is no row or the statement fails.
std::optional<std::string> schema_lookup(sqlite3* db, std::string_view sql,
                                         const std::string& name) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), 0, &raw, nullptr) !=
        SQLITE_OK)
        return std::nullopt;
    Statement statement(raw);
    sqlite3_bind_text(raw, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    return text ? std::optional<std::string>(to_lossy_utf8(text)) : std::nullopt;
}

// Why `name` is not a plain table of stored rows: what the main schema makes
// of it when that is not "table" ("view", "virtual", "shadow"), or that it
// computes columns (generated columns run their expression, any function
// included, on every read). None for a plain table, and when the name is
// missing or the schema cannot be read: preparing the query then says why.
std::optional<std::string> not_a_plain_table(sqlite3* db, const std::string& name) {
    std::optional<std::string> kind = schema_lookup(
        db, "SELECT type FROM pragma_table_list WHERE schema = 'main' AND name = ?1 COLLATE NOCASE",
        name);
    if (!kind) return std::nullopt;
    if (*kind != "table") return fmt::format("is a {}, not a table", *kind);
    std::optional<std::string> computed = schema_lookup(
        db, "SELECT count(*) FROM pragma_table_xinfo(?1, 'main') WHERE hidden IN (2, 3)", name);
    if (computed && *computed != "0") return std::string("computes columns, not a plain table");
    return std::nullopt;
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
    // A view can stand in for any table the readers name and run any query
    // (an endless recursive one, a cross join); the schema's own functions
    // are not to be trusted either.
    if (sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr) != SQLITE_OK ||
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) != SQLITE_OK)
        return fail(library_message(db.get(), SQLITE_ERROR));
    sqlite3_limit(db.get(), SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    return db;
}

std::expected<Statement, std::string> prepare_query(sqlite3* db, std::string_view sql,
                                                    std::string_view table) {
    // Only tables are read: anything else of the same name (a view, a
    // virtual table) could make the query run without end.
    for (const std::string& name : queried_tables(sql)) {
        if (std::optional<std::string> why = not_a_plain_table(db, name))
            return std::unexpected(fmt::format("prepare {}: \"{}\" {}", table, name, *why));
    }
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), 0, &raw, nullptr);
    Statement statement(raw);
    if (rc == SQLITE_OK && statement) return statement;
    std::string message = rc == SQLITE_OK ? "not a statement" : library_message(db, rc);
    if (int offset = sqlite3_error_offset(db); rc != SQLITE_OK && offset >= 0)
        message = fmt::format("{} in {} at offset {}", message, sql, offset);
    return std::unexpected(fmt::format("prepare {}: {}", table, message));
}

std::expected<bool, std::string> step_row(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    std::string message = (rc & 0xff) == SQLITE_INTERRUPT
                              ? std::string(kWorkLimitText)
                              : library_message(sqlite3_db_handle(statement), rc);
    sqlite3_reset(statement);
    return std::unexpected(std::move(message));
}

std::string read_stopped_text(std::uint64_t rows, std::string_view cause) {
    return fmt::format("read stopped after {} rows: {}", rows, cause);
}

std::size_t rows_to_reserve(sqlite3* db, std::string_view table, std::size_t row_bytes) {
    auto statement = prepare_query(db, fmt::format("SELECT max(rowid) FROM {}", table), table);
    if (!statement) return 0;
    if (sqlite3_step(statement->get()) != SQLITE_ROW) return 0;
    const sqlite3_int64 largest = sqlite3_column_int64(statement->get(), 0);
    if (largest <= 0) return 0;
    const std::uint64_t cap = held_database_bytes(db) / std::max<std::size_t>(row_bytes, 1);
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(largest), cap));
}

std::uint64_t query_work_budget(std::uint64_t file_bytes) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    if (file_bytes > (kMax - kWorkFloor) / kWorkPerByte) return kMax;
    return kWorkFloor + file_bytes * kWorkPerByte;
}

QueryWorkLimit::QueryWorkLimit(sqlite3* db)
    : db_(db), calls_left_(query_work_budget(held_database_bytes(db)) / kStepsPerCheck) {
    sqlite3_progress_handler(db_, kStepsPerCheck, &QueryWorkLimit::on_progress, this);
}

QueryWorkLimit::~QueryWorkLimit() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }

int QueryWorkLimit::on_progress(void* self) {
    auto* limit = static_cast<QueryWorkLimit*>(self);
    // A scan asked to stop (the window closed) ends the step at once; the
    // rows so far stand and the connection closes as after any failed step.
    if (limit->calls_left_ == 0 || stop_requested()) return 1;
    --limit->calls_left_;
    return 0;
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
