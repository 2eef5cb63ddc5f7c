// Fixtures for the extraction tests and the whole-scan tests: temporary
// folders, real SQLite files with the browsers' own table layouts, whole
// profiles, and the means to show that reading a profile changed nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/scoped_env.h"
#include "support/temp_tree.h"

namespace corvane::test {

namespace fs = std::filesystem;

void write_file(const fs::path& path, std::string_view bytes);
// `n` bytes of noise, the same each time.
std::string random_bytes(std::size_t n);
std::string read_file(const fs::path& path);
// Creates `path` as a new empty file, only when nothing of that name exists
// (POSIX O_EXCL, Windows CREATE_NEW); false otherwise.
bool create_new_file(const fs::path& path);
// How many handles of this process are open on `file`: POSIX the
// descriptors in /proc/self/fd that name it; Windows 1 when the file cannot
// be opened exclusively (a handle of ours or another process holds it), else
// 0. Zero means nothing holds it open either way.
int open_handles_on(const fs::path& file);

// The system's own description of a missing file, as the program's
// messages quote it after the path: POSIX strerror(ENOENT), Windows the
// text of ERROR_FILE_NOT_FOUND.
std::string missing_file_text();

// Whether this process can make symbolic links (Wine cannot). A test whose
// case needs one and cannot have it skips that case by name.
bool symbolic_links_supported();

// Whether names in the temporary folder ignore letter case ("history" names
// the file "History"), as on Windows: a case that needs two names differing
// only in case cannot be built there.
bool names_ignore_case();

// Whether a name may be any bytes, text or not (POSIX); Windows names are
// UTF-16 text, made from UTF-8 with path_from_bytes.
bool names_are_bytes();

// `path` with each '/' as this system's preferred separator, for expected
// paths that the program joins component by component.
std::string native_separators(std::string path);

// The names in `folder`, sorted; empty when it cannot be listed.
std::vector<std::string> folder_names(const fs::path& folder);

// The table layouts as the browsers create them (all tables and indexes).
extern const char* const CHROMIUM_HISTORY_SCHEMA;
extern const char* const FIREFOX_PLACES_SCHEMA;
// The tables the readers query, with the same columns but no declared types
// or constraints, as a damaged or hand-edited file may hold them: every value
// keeps the storage class it was inserted with, NULL included.
extern const char* const CHROMIUM_HISTORY_UNTYPED;
extern const char* const FIREFOX_PLACES_UNTYPED;

enum class Layout { Real, Untyped };

// Runs `sql` on the database at `path`, creating it; fails the test on error.
void exec_sql(const fs::path& path, std::string_view sql);

// A Chromium "History" file (rollback journal, as Chromium keeps it) holding
// the layout and then the rows that `sql` inserts.
void make_chromium_history(const fs::path& path, std::string_view sql,
                           Layout layout = Layout::Real);

// A Firefox "places.sqlite" in write-ahead-log mode, as Firefox keeps it.
void make_firefox_places(const fs::path& path, std::string_view sql, Layout layout = Layout::Real);

// As make_firefox_places, then the rows of `pending_sql` written but not yet
// checkpointed, the files left as a running Firefox leaves them: the main
// file plus "places.sqlite-wal" (holding only the pending rows) and
// "places.sqlite-shm".
void make_firefox_places_with_pending_wal(const fs::path& path, std::string_view sql,
                                          std::string_view pending_sql);

// The columns of one row of Chromium's `downloads` table, as SQL literals;
// the rest of its many NOT NULL columns get fixed values.
struct DownloadValues {
    std::string id = "1";
    std::string target_path = "'C:\\Users\\a\\Downloads\\x.zip'";
    std::string start_time = "13311000000000000";
    std::string total_bytes = "1024";
    std::string state = "1";
    std::string mime_type = "'application/zip'";
};
std::string insert_download_sql(const DownloadValues& values);

// Whole profiles as the browsers leave them, with a few rows of each kind:
// Chromium: History (+ History-journal), Bookmarks, Preferences,
// Secure Preferences; Firefox: places.sqlite (+ -wal with pending rows,
// -shm), extensions.json. They yield the counts below.
void write_chromium_profile(const fs::path& folder);
void write_firefox_profile(const fs::path& folder);
struct ProfileCounts {
    std::size_t history, bookmarks, downloads, extensions;
};
inline constexpr ProfileCounts CHROMIUM_PROFILE_COUNTS{3, 3, 2, 2};
inline constexpr ProfileCounts FIREFOX_PROFILE_COUNTS{4, 2, 0, 2};  // one place only in the log

// What can be seen of every entry under a folder (the folder included),
// links not followed: kind, size, mode (Windows: the attribute bits), owner
// (Windows: none), file identity (inode; Windows: volume serial and file
// index), link count, modification and change times (Windows: last write and
// creation), and a hash of the contents or link target. Access times are
// left out: reading a file may move them.
struct EntryState {
    char kind = '?';  // 'f' file, 'd' folder, 'l' link, 'o' other
    std::uint64_t size = 0, inode = 0, links = 0, hash = 0;
    std::uint32_t mode = 0, owner = 0;
    std::int64_t mtime_ns = 0, ctime_ns = 0;
    friend bool operator==(const EntryState&, const EntryState&) = default;
};
using TreeState = std::map<std::string, EntryState>;
// Keyed by each path's bytes.
TreeState snapshot_tree(const fs::path& root);
// What snapshot_tree records of the one entry at `path` (all fields default
// when it cannot be looked at).
EntryState entry_state(const fs::path& path);
// The entries that differ, were added or went missing, one per line.
std::string tree_differences(const TreeState& before, const TreeState& after);
// FNV-1a of `bytes`: the content hash of snapshot_tree.
std::uint64_t content_hash(std::string_view bytes);

// Watches every folder under `root` for anything that changes the tree: a
// file opened for writing (POSIX only: Windows reports no opens), written,
// created, deleted, moved or given new attributes. Reads do not count.
// POSIX: inotify on each folder; Windows: ReadDirectoryChangesW on the root
// and its whole subtree.
class TreeWatch {
  public:
    explicit TreeWatch(const fs::path& root);
    ~TreeWatch();
    TreeWatch(const TreeWatch&) = delete;
    TreeWatch& operator=(const TreeWatch&) = delete;
    // The events seen so far, as "name: what" lines.
    std::vector<std::string> events();
    // Whether an open for writing that writes nothing is an event (POSIX
    // yes, Windows no).
    static bool sees_opens_for_writing();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace corvane::test
