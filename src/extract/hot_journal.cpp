#include "extract/hot_journal.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <memory>
#include <system_error>

#include "extract/sqlite_query.h"
#include "extract/utf8.h"
#include "platform/files.h"
#include "platform/temp_file.h"

namespace corvane {
namespace {

// The eight bytes that end a journal naming a super-journal (and that begin
// every journal header).
constexpr std::array<unsigned char, 8> kJournalMagic = {0xd9, 0xd5, 0x05, 0xf9,
                                                        0x20, 0xa1, 0x63, 0xd7};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// True when the journal's last eight bytes are the journal magic, which is
// how SQLite finds a super-journal name before them.
bool names_super_journal(const std::filesystem::path& journal, std::uintmax_t size) {
    if (size < 16) return false;
    std::unique_ptr<std::FILE, FileCloser> file(open_file(journal, "rb"));
    if (!file) return false;
    std::array<unsigned char, 8> tail{};
    if (std::fseek(file.get(), -8, SEEK_END) != 0 ||
        std::fread(tail.data(), 1, tail.size(), file.get()) != tail.size())
        return false;
    return tail == kJournalMagic;
}

}  // namespace

std::expected<void, std::string> roll_back_hot_journal(const std::filesystem::path& copy) {
    std::filesystem::path journal = copy;
    journal += "-journal";
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(journal, ec);
    if (ec || size == 0) return {};
    if (names_super_journal(journal, size))
        return std::unexpected(
            std::string("the journal names a super-journal of other databases, not played back"));
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_bytes(copy).c_str(), &raw,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw);
    std::string failure;
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        // Reading the header takes the shared lock, which plays a hot
        // journal back; the schema itself is not read.
        rc = sqlite3_exec(db.get(), "PRAGMA schema_version", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK)
        failure = to_lossy_utf8(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc));
    db.reset();
    // Keep the journal's name ours for the copy's life.
    if (!std::filesystem::exists(std::filesystem::symlink_status(journal, ec))) {
        remove_private_file(journal);
        auto claimed = create_private_file(journal);
        if (!claimed) return std::unexpected(claimed.error().message);
    }
    if (!failure.empty()) return std::unexpected("roll back the journal: " + failure);
    return {};
}

}  // namespace corvane
