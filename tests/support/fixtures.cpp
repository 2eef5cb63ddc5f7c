#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/files.h"

namespace corvane::test {

// Dumped from the profiles that Debian's browsers create.
const char* const CHROMIUM_HISTORY_SCHEMA =
    "CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);\n"
    "CREATE TABLE urls(id INTEGER PRIMARY KEY AUTOINCREMENT,url LONGVARCHAR,title "
    "LONGVARCHAR,visit_count INTEGER DEFAULT 0 NOT NULL,typed_count INTEGER DEFAULT 0 NOT "
    "NULL,last_visit_time INTEGER NOT NULL,hidden INTEGER DEFAULT 0 NOT NULL);\n"
    "CREATE TABLE visits(id INTEGER PRIMARY KEY AUTOINCREMENT,url INTEGER NOT NULL,visit_time "
    "INTEGER NOT NULL,from_visit INTEGER,external_referrer_url TEXT,transition INTEGER DEFAULT 0 "
    "NOT NULL,segment_id INTEGER,visit_duration INTEGER DEFAULT 0 NOT "
    "NULL,incremented_omnibox_typed_score BOOLEAN DEFAULT FALSE NOT NULL,opener_visit "
    "INTEGER,originator_cache_guid TEXT,originator_visit_id INTEGER,originator_from_visit "
    "INTEGER,originator_opener_visit INTEGER,is_known_to_sync BOOLEAN DEFAULT FALSE NOT "
    "NULL,consider_for_ntp_most_visited BOOLEAN DEFAULT FALSE NOT NULL,visited_link_id INTEGER "
    "DEFAULT 0 NOT NULL,app_id TEXT);\n"
    "CREATE TABLE visit_source(id INTEGER PRIMARY KEY,source INTEGER NOT NULL);\n"
    "CREATE INDEX visits_url_index ON visits (url);\n"
    "CREATE INDEX visits_from_index ON visits (from_visit);\n"
    "CREATE INDEX visits_time_index ON visits (visit_time);\n"
    "CREATE INDEX visits_originator_id_index ON visits (originator_visit_id);\n"
    "CREATE TABLE keyword_search_terms (keyword_id INTEGER NOT NULL,url_id INTEGER NOT NULL,term "
    "LONGVARCHAR NOT NULL,normalized_term LONGVARCHAR NOT NULL);\n"
    "CREATE INDEX keyword_search_terms_index1 ON keyword_search_terms (keyword_id, "
    "normalized_term);\n"
    "CREATE INDEX keyword_search_terms_index2 ON keyword_search_terms (url_id);\n"
    "CREATE INDEX keyword_search_terms_index3 ON keyword_search_terms (term);\n"
    "CREATE TABLE downloads (id INTEGER PRIMARY KEY,guid VARCHAR NOT NULL,current_path LONGVARCHAR "
    "NOT NULL,target_path LONGVARCHAR NOT NULL,start_time INTEGER NOT NULL,received_bytes INTEGER "
    "NOT NULL,total_bytes INTEGER NOT NULL,state INTEGER NOT NULL,danger_type INTEGER NOT "
    "NULL,interrupt_reason INTEGER NOT NULL,hash BLOB NOT NULL,end_time INTEGER NOT NULL,opened "
    "INTEGER NOT NULL,last_access_time INTEGER NOT NULL,transient INTEGER NOT NULL,referrer "
    "VARCHAR NOT NULL,site_url VARCHAR NOT NULL,embedder_download_data VARCHAR NOT NULL,tab_url "
    "VARCHAR NOT NULL,tab_referrer_url VARCHAR NOT NULL,http_method VARCHAR NOT NULL,by_ext_id "
    "VARCHAR NOT NULL,by_ext_name VARCHAR NOT NULL,by_web_app_id VARCHAR NOT NULL,etag VARCHAR NOT "
    "NULL,last_modified VARCHAR NOT NULL,mime_type VARCHAR(255) NOT NULL,original_mime_type "
    "VARCHAR(255) NOT NULL);\n"
    "CREATE TABLE downloads_url_chains (id INTEGER NOT NULL,chain_index INTEGER NOT NULL,url "
    "LONGVARCHAR NOT NULL, PRIMARY KEY (id, chain_index) );\n"
    "CREATE TABLE downloads_slices (download_id INTEGER NOT NULL,offset INTEGER NOT "
    "NULL,received_bytes INTEGER NOT NULL,finished INTEGER NOT NULL DEFAULT 0,PRIMARY KEY "
    "(download_id, offset) );\n"
    "CREATE TABLE segments (id INTEGER PRIMARY KEY,name VARCHAR,url_id INTEGER NON NULL);\n"
    "CREATE INDEX segments_name ON segments(name);\n"
    "CREATE INDEX segments_url_id ON segments(url_id);\n"
    "CREATE TABLE segment_usage (id INTEGER PRIMARY KEY,segment_id INTEGER NOT NULL,time_slot "
    "INTEGER NOT NULL,visit_count INTEGER DEFAULT 0 NOT NULL);\n"
    "CREATE INDEX segment_usage_time_slot_segment_id ON segment_usage(time_slot, segment_id);\n"
    "CREATE INDEX segments_usage_seg_id ON segment_usage(segment_id);\n"
    "CREATE TABLE content_annotations(visit_id INTEGER PRIMARY KEY,visibility_score "
    "NUMERIC,floc_protected_score NUMERIC,categories VARCHAR,page_topics_model_version "
    "INTEGER,annotation_flags INTEGER NOT NULL,entities VARCHAR,related_searches "
    "VARCHAR,search_normalized_url VARCHAR,search_terms LONGVARCHAR,alternative_title "
    "VARCHAR,page_language VARCHAR,password_state INTEGER DEFAULT 0 NOT NULL,has_url_keyed_image "
    "BOOLEAN NOT NULL);\n"
    "CREATE TABLE context_annotations(visit_id INTEGER PRIMARY KEY,context_annotation_flags "
    "INTEGER NOT NULL,duration_since_last_visit INTEGER,page_end_reason "
    "INTEGER,total_foreground_duration INTEGER,browser_type INTEGER DEFAULT 0 NOT NULL,window_id "
    "INTEGER DEFAULT -1 NOT NULL,tab_id INTEGER DEFAULT -1 NOT NULL,task_id INTEGER DEFAULT -1 NOT "
    "NULL,root_task_id INTEGER DEFAULT -1 NOT NULL,parent_task_id INTEGER DEFAULT -1 NOT "
    "NULL,response_code INTEGER DEFAULT 0 NOT NULL);\n"
    "CREATE TABLE clusters(cluster_id INTEGER PRIMARY KEY "
    "AUTOINCREMENT,should_show_on_prominent_ui_surfaces BOOLEAN NOT NULL,label VARCHAR NOT "
    "NULL,raw_label VARCHAR NOT NULL,triggerability_calculated BOOLEAN NOT "
    "NULL,originator_cache_guid TEXT NOT NULL,originator_cluster_id INTEGER NOT NULL);\n"
    "CREATE TABLE clusters_and_visits(cluster_id INTEGER NOT NULL,visit_id INTEGER NOT NULL,score "
    "NUMERIC DEFAULT 0 NOT NULL,engagement_score NUMERIC DEFAULT 0 NOT NULL,url_for_deduping "
    "LONGVARCHAR NOT NULL,normalized_url LONGVARCHAR NOT NULL,url_for_display LONGVARCHAR NOT "
    "NULL,interaction_state INTEGER DEFAULT 0 NOT NULL,PRIMARY KEY(cluster_id,visit_id))WITHOUT "
    "ROWID;\n"
    "CREATE INDEX clusters_for_visit ON clusters_and_visits(visit_id);\n"
    "CREATE TABLE cluster_keywords(cluster_id INTEGER NOT NULL,keyword VARCHAR NOT NULL,type "
    "INTEGER NOT NULL,score NUMERIC NOT NULL,collections VARCHAR NOT NULL);\n"
    "CREATE INDEX cluster_keywords_cluster_id_index ON cluster_keywords(cluster_id);\n"
    "CREATE TABLE cluster_visit_duplicates(visit_id INTEGER NOT NULL,duplicate_visit_id INTEGER "
    "NOT NULL,PRIMARY KEY(visit_id,duplicate_visit_id))WITHOUT ROWID;\n"
    "CREATE TABLE visited_links(id INTEGER PRIMARY KEY AUTOINCREMENT,link_url_id INTEGER NOT "
    "NULL,top_level_url LONGVARCHAR NOT NULL,frame_url LONGVARCHAR NOT NULL,visit_count INTEGER "
    "DEFAULT 0 NOT NULL);\n"
    "CREATE INDEX visited_links_index ON visited_links (link_url_id, top_level_url, frame_url);\n"
    "CREATE TABLE history_sync_metadata (storage_key INTEGER PRIMARY KEY NOT NULL, value BLOB);\n"
    "CREATE TABLE journeys (journey_id TEXT PRIMARY KEY NOT NULL, title TEXT NOT NULL, emoji TEXT, "
    "overview TEXT, short_overview TEXT, creation_time_micros INTEGER NOT NULL);\n"
    "CREATE INDEX journeys_creation_time_idx ON journeys (creation_time_micros);\n"
    "CREATE TABLE journey_history_entries (journey_id TEXT NOT NULL, visit_timestamp_micros "
    "INTEGER NOT NULL, PRIMARY KEY (journey_id, visit_timestamp_micros)) WITHOUT ROWID;\n"
    "CREATE INDEX journey_history_entries_timestamp_idx ON journey_history_entries "
    "(visit_timestamp_micros);\n"
    "CREATE TABLE journey_continuation_queries (id INTEGER PRIMARY KEY, journey_id TEXT NOT NULL, "
    "title TEXT NOT NULL, prompt TEXT NOT NULL);\n"
    "CREATE INDEX journey_continuation_queries_journey_id_idx ON journey_continuation_queries "
    "(journey_id);\n"
    "CREATE TABLE journey_sync_metadata (storage_key TEXT PRIMARY KEY NOT NULL, value BLOB NOT "
    "NULL);\n"
    "CREATE INDEX urls_url_index ON urls (url);\n"
    "INSERT INTO meta(key, value) VALUES ('mmap_status', '-1'), ('version', '70'), "
    "('last_compatible_version', '16');\n";

const char* const FIREFOX_PLACES_SCHEMA =
    "PRAGMA page_size = 32768;\n"
    "PRAGMA journal_mode = WAL;\n"
    "CREATE TABLE moz_origins ( id INTEGER PRIMARY KEY, prefix TEXT NOT NULL, host TEXT NOT NULL, "
    "frecency INTEGER NOT NULL, recalc_frecency INTEGER NOT NULL DEFAULT 0, alt_frecency INTEGER, "
    "recalc_alt_frecency INTEGER NOT NULL DEFAULT 0, block_until_ms INTEGER, block_pages_until_ms "
    "INTEGER, UNIQUE (prefix, host) );\n"
    "CREATE TABLE moz_places ( id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, "
    "rev_host LONGVARCHAR, visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, typed "
    "INTEGER DEFAULT 0 NOT NULL, frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER , "
    "guid TEXT, foreign_count INTEGER DEFAULT 0 NOT NULL, url_hash INTEGER DEFAULT 0 NOT NULL , "
    "description TEXT, preview_image_url TEXT, site_name TEXT, origin_id INTEGER REFERENCES "
    "moz_origins(id), recalc_frecency INTEGER NOT NULL DEFAULT 0, alt_frecency INTEGER, "
    "recalc_alt_frecency INTEGER NOT NULL DEFAULT 0);\n"
    "CREATE TABLE moz_places_extra ( place_id INTEGER PRIMARY KEY NOT NULL, sync_json TEXT, "
    "FOREIGN KEY (place_id) REFERENCES moz_places(id) ON DELETE CASCADE );\n"
    "CREATE INDEX moz_places_url_hashindex ON moz_places (url_hash);\n"
    "CREATE INDEX moz_places_hostindex ON moz_places (rev_host);\n"
    "CREATE INDEX moz_places_visitcount ON moz_places (visit_count);\n"
    "CREATE INDEX moz_places_frecencyindex ON moz_places (frecency);\n"
    "CREATE INDEX moz_places_lastvisitdateindex ON moz_places (last_visit_date);\n"
    "CREATE UNIQUE INDEX moz_places_guid_uniqueindex ON moz_places (guid);\n"
    "CREATE INDEX moz_places_originidindex ON moz_places (origin_id);\n"
    "CREATE INDEX moz_places_altfrecencyindex ON moz_places (alt_frecency);\n"
    "CREATE TABLE moz_historyvisits ( id INTEGER PRIMARY KEY, from_visit INTEGER, place_id "
    "INTEGER, visit_date INTEGER, visit_type INTEGER, session INTEGER, source INTEGER DEFAULT 0 "
    "NOT NULL, triggeringPlaceId INTEGER);\n"
    "CREATE TABLE moz_historyvisits_extra ( visit_id INTEGER PRIMARY KEY NOT NULL, sync_json TEXT, "
    "FOREIGN KEY (visit_id) REFERENCES moz_historyvisits(id) ON DELETE CASCADE);\n"
    "CREATE INDEX moz_historyvisits_placedateindex ON moz_historyvisits (place_id, visit_date);\n"
    "CREATE INDEX moz_historyvisits_fromindex ON moz_historyvisits (from_visit);\n"
    "CREATE INDEX moz_historyvisits_dateindex ON moz_historyvisits (visit_date);\n"
    "CREATE TABLE moz_inputhistory ( place_id INTEGER NOT NULL, input LONGVARCHAR NOT NULL, "
    "use_count INTEGER, PRIMARY KEY (place_id, input));\n"
    "CREATE TABLE moz_bookmarks ( id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, "
    "parent INTEGER, position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT, "
    "dateAdded INTEGER, lastModified INTEGER, guid TEXT, syncStatus INTEGER NOT NULL DEFAULT 0, "
    "syncChangeCounter INTEGER NOT NULL DEFAULT 1);\n"
    "CREATE TABLE moz_bookmarks_deleted ( guid TEXT PRIMARY KEY, dateRemoved INTEGER NOT NULL "
    "DEFAULT 0);\n"
    "CREATE INDEX moz_bookmarks_itemindex ON moz_bookmarks (fk, type);\n"
    "CREATE INDEX moz_bookmarks_parentindex ON moz_bookmarks (parent, position);\n"
    "CREATE INDEX moz_bookmarks_itemlastmodifiedindex ON moz_bookmarks (fk, lastModified);\n"
    "CREATE INDEX moz_bookmarks_dateaddedindex ON moz_bookmarks (dateAdded);\n"
    "CREATE UNIQUE INDEX moz_bookmarks_guid_uniqueindex ON moz_bookmarks (guid);\n"
    "CREATE TABLE moz_keywords ( id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE, "
    "place_id INTEGER, post_data TEXT);\n"
    "CREATE UNIQUE INDEX moz_keywords_placepostdata_uniqueindex ON moz_keywords (place_id, "
    "post_data);\n"
    "CREATE TABLE moz_anno_attributes ( id INTEGER PRIMARY KEY, name VARCHAR(32) UNIQUE NOT "
    "NULL);\n"
    "CREATE TABLE moz_annos ( id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, anno_attribute_id "
    "INTEGER, content LONGVARCHAR, flags INTEGER DEFAULT 0, expiration INTEGER DEFAULT 0, type "
    "INTEGER DEFAULT 0, dateAdded INTEGER DEFAULT 0, lastModified INTEGER DEFAULT 0);\n"
    "CREATE UNIQUE INDEX moz_annos_placeattributeindex ON moz_annos (place_id, "
    "anno_attribute_id);\n"
    "CREATE TABLE moz_items_annos ( id INTEGER PRIMARY KEY, item_id INTEGER NOT NULL, "
    "anno_attribute_id INTEGER, content LONGVARCHAR, flags INTEGER DEFAULT 0, expiration INTEGER "
    "DEFAULT 0, type INTEGER DEFAULT 0, dateAdded INTEGER DEFAULT 0, lastModified INTEGER DEFAULT "
    "0);\n"
    "CREATE UNIQUE INDEX moz_items_annos_itemattributeindex ON moz_items_annos (item_id, "
    "anno_attribute_id);\n"
    "CREATE TABLE moz_meta (key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID ;\n"
    "CREATE TABLE moz_places_metadata (id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, "
    "referrer_place_id INTEGER, created_at INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL "
    "DEFAULT 0, total_view_time INTEGER NOT NULL DEFAULT 0, typing_time INTEGER NOT NULL DEFAULT "
    "0, key_presses INTEGER NOT NULL DEFAULT 0, scrolling_time INTEGER NOT NULL DEFAULT 0, "
    "scrolling_distance INTEGER NOT NULL DEFAULT 0, document_type INTEGER NOT NULL DEFAULT 0, "
    "search_query_id INTEGER, FOREIGN KEY (place_id) REFERENCES moz_places(id) ON DELETE CASCADE, "
    "FOREIGN KEY (referrer_place_id) REFERENCES moz_places(id) ON DELETE CASCADE, FOREIGN "
    "KEY(search_query_id) REFERENCES moz_places_metadata_search_queries(id) ON DELETE CASCADE "
    "CHECK(place_id != referrer_place_id) );\n"
    "CREATE UNIQUE INDEX moz_places_metadata_placecreated_uniqueindex ON moz_places_metadata "
    "(place_id, created_at);\n"
    "CREATE INDEX moz_places_metadata_referrerindex ON moz_places_metadata (referrer_place_id);\n"
    "CREATE TABLE moz_places_metadata_search_queries ( id INTEGER PRIMARY KEY, terms TEXT NOT NULL "
    "UNIQUE );\n"
    "CREATE TABLE moz_previews_tombstones ( hash TEXT PRIMARY KEY ) WITHOUT ROWID;\n"
    "CREATE TABLE moz_newtab_story_click ( feature TEXT NOT NULL, timestamp_s INTEGER NOT NULL, "
    "card_format_enum INTEGER NOT NULL, position INTEGER NOT NULL, section_position INTEGER NOT "
    "NULL, feature_value REAL NOT NULL DEFAULT 1 );\n"
    "CREATE TABLE moz_newtab_story_impression ( feature TEXT NOT NULL, timestamp_s INTEGER NOT "
    "NULL, card_format_enum INTEGER NOT NULL, position INTEGER NOT NULL, section_position INTEGER "
    "NOT NULL, feature_value REAL NOT NULL DEFAULT 1 );\n"
    "CREATE INDEX moz_newtab_story_click_newtab_click_timestampindex ON moz_newtab_story_click "
    "(timestamp_s);\n"
    "CREATE INDEX moz_newtab_story_impression_newtab_impression_timestampindex ON "
    "moz_newtab_story_impression (timestamp_s);\n"
    "CREATE TABLE moz_newtab_shortcuts_interaction ( id INTEGER PRIMARY KEY, place_id INTEGER NOT "
    "NULL REFERENCES moz_places(id) ON DELETE CASCADE, event_type INTEGER NOT NULL, timestamp_s "
    "INTEGER NOT NULL, pinned INTEGER NOT NULL CHECK (pinned IN (0, 1)), tile_position INTEGER NOT "
    "NULL);\n"
    "CREATE INDEX moz_newtab_shortcuts_interaction_timestampindex ON "
    "moz_newtab_shortcuts_interaction (timestamp_s);\n"
    "CREATE INDEX moz_newtab_shortcuts_interaction_placeidindex ON "
    "moz_newtab_shortcuts_interaction (place_id);\n"
    "PRAGMA user_version = 86;\n";

// Column-only tables: apart from the INTEGER PRIMARY KEY ids there are no declared types, NOT NULL
// or defaults, so any value of any type can be stored in any column. make_chromium_history uses it
// for every layout other than Layout::Real.
const char* const CHROMIUM_HISTORY_UNTYPED =
    "CREATE TABLE urls(id INTEGER PRIMARY KEY AUTOINCREMENT, url, title, visit_count, "
    "typed_count, last_visit_time, hidden);\n"
    "CREATE TABLE downloads(id INTEGER PRIMARY KEY, guid, current_path, target_path, start_time, "
    "received_bytes, total_bytes, state, danger_type, interrupt_reason, hash, end_time, opened, "
    "last_access_time, transient, referrer, site_url, embedder_download_data, tab_url, "
    "tab_referrer_url, http_method, by_ext_id, by_ext_name, by_web_app_id, etag, last_modified, "
    "mime_type, original_mime_type);\n"
    "CREATE TABLE downloads_url_chains(id, chain_index, url, PRIMARY KEY (id, chain_index));\n";

// The same idea for a places file, still switched to WAL, with only moz_places and moz_bookmarks.
const char* const FIREFOX_PLACES_UNTYPED =
    "PRAGMA journal_mode = WAL;\n"
    "CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url, title, rev_host, visit_count, hidden, "
    "typed, frecency, last_visit_date, guid, foreign_count, url_hash, description, "
    "preview_image_url, site_name, origin_id, recalc_frecency, alt_frecency, "
    "recalc_alt_frecency);\n"
    "CREATE TABLE moz_bookmarks(id INTEGER PRIMARY KEY, type, fk, parent, position, title, "
    "keyword_id, folder_type, dateAdded, lastModified, guid, syncStatus, syncChangeCounter);\n";

namespace {

// A fixture's connection. Fixtures are scratch files a test builds and
// throws away, so nothing is synced to disk, and each exec runs as one
// transaction: a fixture costs no more than its writes.
struct Db {
    // sqlite3_close is a no-op on a null handle, so the destructor needs no check.
    sqlite3* handle = nullptr;
    // True between a BEGIN that exec issued and its COMMIT; exec and commit keep it in step with
    // the connection.
    bool in_transaction = false;
    explicit Db(const fs::path& path) {
        if (sqlite3_open(path_bytes(path).c_str(), &handle) != SQLITE_OK)
            ADD_FAILURE() << "open " << path << ": " << sqlite3_errmsg(handle);
        // Runs outside any transaction, before the first exec, so it holds for every later write
        // on this connection.
        run("PRAGMA synchronous = OFF");
    }
    // exec commits its open transaction before it returns, even after a failed statement, so
    // closing here never discards rows that ran.
    ~Db() { sqlite3_close(handle); }
    // Runs the statements of `sql` in order, in one transaction. A PRAGMA
    // runs between transactions (journal_mode and page_size cannot change
    // inside one), so it ends the transaction before it and the statements
    // after it start the next. Stops at the first failing statement, keeping
    // what ran before it, and fails the test.
    void exec(std::string_view sql) {
        // Copied because sqlite3_prepare_v2 with length -1 reads up to a NUL byte, which a
        // string_view need not end with.
        std::string text(sql);
        const char* next = text.c_str();
        // Each pass prepares the first statement of what remains and tail points just past it, so
        // the loop ends when tail reaches the terminating NUL.
        while (*next) {
            sqlite3_stmt* statement = nullptr;
            const char* tail = nullptr;
            // A statement that does not compile stops the script here; the rest of the text is
            // reported, cut to 300 characters.
            if (sqlite3_prepare_v2(handle, next, -1, &statement, &tail) != SQLITE_OK) {
                fail(next);
                break;
            }
            // The statement's own text, from next up to tail, kept for is_pragma and for the
            // failure report.
            const std::string_view one(next, static_cast<std::size_t>(tail - next));
            next = tail;
            // tail was already taken, so skipping here just moves on to the next statement.
            if (!statement) continue;  // white space or a comment
            const bool pragma = is_pragma(one);
            if (pragma && in_transaction) commit();
            if (!pragma && !in_transaction) in_transaction = run("BEGIN");
            int step = SQLITE_ROW;
            while (step == SQLITE_ROW) step = sqlite3_step(statement);
            sqlite3_finalize(statement);
            // Anything but SQLITE_DONE, such as a constraint error from an INSERT, ends the script
            // after the statement was finalized.
            if (step != SQLITE_DONE) {
                fail(one);
                break;
            }
        }
        // Also reached after a break, so the statements that succeeded before a failure are
        // committed and stay in the file.
        if (in_transaction) commit();
    }

  private:
    static bool is_pragma(std::string_view statement) {
        const std::size_t start = statement.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos || statement.size() - start < 6) return false;
        std::string word(statement.substr(start, 6));
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return word == "PRAGMA";
    }
    // Runs one statement with no row callback and reports SQLite's error text; the result tells
    // exec whether its BEGIN took.
    bool run(const char* statement) {
        char* error = nullptr;
        const bool ok = sqlite3_exec(handle, statement, nullptr, nullptr, &error) == SQLITE_OK;
        if (!ok) ADD_FAILURE() << "SQL failed: " << (error ? error : "?") << "\n" << statement;
        // sqlite3_free accepts null, so this also holds when no error text was set.
        sqlite3_free(error);
        return ok;
    }
    void commit() {
        // in_transaction is cleared even when COMMIT fails, so exec does not issue a second COMMIT
        // for the same transaction.
        run("COMMIT");
        in_transaction = false;
    }
    void fail(std::string_view statement) {
        // Reads the connection's latest error; the statement is cut to its first 300 characters so
        // a long script does not flood the log.
        ADD_FAILURE() << "SQL failed: " << sqlite3_errmsg(handle) << "\n"
                      << statement.substr(0, 300);
    }
};

}  // namespace

// A 64-bit hash over the bytes in order: each byte is XORed into the state, which is then
// multiplied, wrapping modulo 2^64 as unsigned arithmetic does. Empty input returns the starting
// constant, and the order of the bytes matters to the result.
std::uint64_t content_hash(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Replaces any existing file; the folder must already exist, since nothing here creates it.
void write_file(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write adds a test failure but neither throws nor stops the test.
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

// Deterministic filler: the state starts from the same constant on every call, so random_bytes(10)
// is always the first 10 bytes of random_bytes(5000), on every run and platform; n = 0 gives an
// empty string.
std::string random_bytes(std::size_t n) {
    std::string s(n, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : s) {
        // Three shift-and-XOR steps on a 32-bit state; each output byte is the state's low 8 bits.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return s;
}

// Reads the whole file as bytes; a file that cannot be opened yields an empty string rather than
// an error.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names of a folder's direct entries, sorted byte-wise so the result does not depend on listing
// order; a missing folder gives an empty list.
std::vector<std::string> folder_names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // increment(ec) instead of ++ keeps a failing step from throwing; ec then ends the loop with
    // the names read so far.
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        names.push_back(path_bytes(it->path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// Tries once per process to create a link in a fresh temporary tree and caches the answer; the
// target does not exist, so only the link's own creation is tested.
bool symbolic_links_supported() {
    static const bool supported = [] {
        TempTree t;
        std::error_code ec;
        fs::create_symlink(t / "target", t / "link", ec);
        return !ec;
    }();
    return supported;
}

// Creates "case" and asks whether "CASE" exists, which is true on a file system that matches names
// without regard to case. Cached for the process.
bool names_ignore_case() {
    static const bool ignored = [] {
        TempTree t;
        t.file("case");
        std::error_code ec;
        return fs::exists(t / "CASE", ec);
    }();
    return ignored;
}

// True where the preferred separator is '/', as on POSIX, where paths are byte strings; false on
// Windows.
bool names_are_bytes() { return fs::path::preferred_separator == '/'; }

// Turns forward slashes into the system's separator and leaves other characters alone: on Windows
// "a/b" becomes "a\b", on POSIX the text comes back unchanged.
std::string native_separators(std::string path) {
    for (char& c : path)
        if (c == '/') c = static_cast<char>(fs::path::preferred_separator);
    return path;
}

// The Db temporary lives to the end of the statement, so the file is closed when exec_sql returns.
void exec_sql(const fs::path& path, std::string_view sql) { Db(path).exec(sql); }

// The caller's SQL runs after the schema in the same exec, so its inserts can rely on the tables
// existing; Layout::Real picks the full schema, any other layout the column-only one.
void make_chromium_history(const fs::path& path, std::string_view sql, Layout layout) {
    Db db(path);
    db.exec(
        std::string(layout == Layout::Real ? CHROMIUM_HISTORY_SCHEMA : CHROMIUM_HISTORY_UNTYPED) +
        std::string(sql));
}

// Same as make_chromium_history for a places file: the chosen schema first, then the caller's SQL,
// through one Db.
void make_firefox_places(const fs::path& path, std::string_view sql, Layout layout) {
    Db db(path);
    db.exec(std::string(layout == Layout::Real ? FIREFOX_PLACES_SCHEMA : FIREFOX_PLACES_UNTYPED) +
            std::string(sql));
}

// Builds the file in a scratch folder, then copies the main file with its -wal and -shm files to
// path, so the copy holds the rows of sql in the main file and those of pending_sql only in its
// log.
void make_firefox_places_with_pending_wal(const fs::path& path, std::string_view sql,
                                          std::string_view pending_sql) {
    TempTree scratch;
    fs::path built = scratch.path() / "places.sqlite";
    Db db(built);
    // wal_autocheckpoint = 0 keeps SQLite from moving the log into the main file on its own; the
    // TRUNCATE checkpoint then moves the rows of sql there and empties the log, so only
    // pending_sql's rows remain in it.
    db.exec(std::string(FIREFOX_PLACES_SCHEMA) + "PRAGMA wal_autocheckpoint = 0;" +
            std::string(sql) + "PRAGMA wal_checkpoint(TRUNCATE);" + std::string(pending_sql));
    // Taken while the connection still holds the pending rows in its log.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // from and to get the same suffix: "" copies places.sqlite itself, then places.sqlite-wal
        // and places.sqlite-shm follow.
        fs::path from = built, to = path;
        from += suffix;
        to += suffix;
        // An existing file at the destination is overwritten; db and scratch are destroyed only
        // when the function returns, after all three copies.
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
}

// Each field is pasted into the SQL as written, so text values must carry their own quotes, as the
// caller's '…' strings do. current_path repeats target_path, received_bytes repeats total_bytes,
// end_time repeats start_time, original_mime_type repeats mime_type, and guid is 'guid-' followed
// by id, such as 'guid-2'.
std::string insert_download_sql(const DownloadValues& v) {
    return "INSERT INTO downloads(id, guid, current_path, target_path, start_time, received_bytes, "
           "total_bytes, state, danger_type, interrupt_reason, hash, end_time, opened, "
           "last_access_time, transient, referrer, site_url, embedder_download_data, tab_url, "
           "tab_referrer_url, http_method, by_ext_id, by_ext_name, by_web_app_id, etag, "
           "last_modified, mime_type, original_mime_type) VALUES (" +
           v.id + ", 'guid-" + v.id + "', " + v.target_path + ", " + v.target_path + ", " +
           v.start_time + ", " + v.total_bytes + ", " + v.total_bytes + ", " + v.state +
           ", 0, 0, X'', " + v.start_time +
           ", 0, 0, 0, '', '', '', '', '', 'GET', '', '', '', "
           "'', '', " +
           v.mime_type + ", " + v.mime_type + ");\n";
}

// Writes a whole profile folder: the History database with four urls, two visits and two
// downloads, an empty journal file beside it, and the Bookmarks, Preferences and Secure
// Preferences JSON files.
void write_chromium_profile(const fs::path& folder) {
    fs::create_directories(folder);
    // Url 3 has a NULL title; url 4 has no visits, a zero last_visit_time and hidden set; the two
    // visits point at urls 1 and 2.
    std::string sql =
        "INSERT INTO urls(id, url, title, visit_count, typed_count, last_visit_time, hidden) "
        "VALUES "
        "(1, 'https://example.org/', 'Example Domain', 3, 1, 13311000000000000, 0), "
        "(2, 'https://de.wikipedia.org/wiki/K%C3%B6ln', 'Köln – Wikipedia', 1, 0, "
        "13311000100000000, 0), "
        "(3, 'https://news.example.com/a?id=7', NULL, 12, 0, 13311000200000000, 0), "
        "(4, 'https://never.example.net/', 'Never visited', 0, 0, 0, 1);\n"
        "INSERT INTO visits(id, url, visit_time, from_visit, transition, segment_id, "
        "visit_duration) "
        "VALUES (1, 1, 13311000000000000, 0, 805306368, 0, 0), (2, 2, 13311000100000000, 0, "
        "805306368, 0, 0);\n";
    // The first download takes all of DownloadValues' defaults; the second overrides id, path,
    // start time, size, state and mime type, with its text values already quoted.
    sql += insert_download_sql({});
    sql += insert_download_sql({.id = "2",
                                .target_path = "'/home/u/Downloads/report.pdf'",
                                .start_time = "13311000300000000",
                                .total_bytes = "52000",
                                .state = "2",
                                .mime_type = "'application/pdf'"});
    // Download 1 has a two-step URL chain, chain_index 0 then 1; download 2 has a single entry.
    sql +=
        "INSERT INTO downloads_url_chains(id, chain_index, url) VALUES "
        "(1, 0, 'https://example.org/get'), (1, 1, 'https://cdn.example.org/x.zip'), "
        "(2, 0, 'https://example.com/report.pdf');\n";
    make_chromium_history(folder / "History", sql);
    write_file(folder / "History-journal", "");
    // Three roots: a bar holding a url and a folder with one more url, an other root with one url,
    // and an empty synced root, so three url entries in all.
    write_file(folder / "Bookmarks", R"({
   "checksum": "0123456789abcdef0123456789abcdef",
   "roots": {
      "bookmark_bar": {"children": [
         {"date_added": "13311000000000000", "guid": "a", "id": "5", "name": "Example",
          "type": "url", "url": "https://example.org/"},
         {"children": [{"date_added": "13311000100000000", "guid": "c", "id": "7",
                        "name": "Docs", "type": "url", "url": "https://docs.example.org/"}],
          "date_added": "13311000000000000", "guid": "b", "id": "6", "name": "Work",
          "type": "folder"}],
         "date_added": "13311000000000000", "guid": "bar", "id": "1", "name": "Bookmarks bar",
         "type": "folder"},
      "other": {"children": [{"date_added": "13311000200000000", "guid": "d", "id": "8",
                              "name": "Other one", "type": "url", "url": "https://other.example/"}],
                "id": "2", "name": "Other bookmarks", "type": "folder"},
      "synced": {"children": [], "id": "3", "name": "Mobile bookmarks", "type": "folder"}
   },
   "version": 1
})");
    // Extension bbbb… appears both here and in Secure Preferences, with a different name, version,
    // state and install_time in each; in Secure Preferences its name is an object with a message
    // field rather than plain text.
    write_file(folder / "Preferences", R"({"extensions": {"settings": {
  "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa": {"install_time": "13311000000000000", "state": 1,
     "manifest": {"name": "Reader", "version": "1.0", "description": "Reads."}},
  "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb": {"install_time": "13311000000000000", "state": 0,
     "manifest": {"name": "Old name", "version": "0.9"}}}},
  "profile": {"name": "Person 1"}})");
    write_file(folder / "Secure Preferences", R"({"extensions": {"settings": {
  "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb": {"install_time": "13311000100000000", "state": 1,
     "manifest": {"name": {"message": "Blocker"}, "version": "2.0"}}}},
  "protection": {"macs": {}}})");
}

// Writes a places.sqlite whose fifth place exists only in its write-ahead log, plus an
// extensions.json with three add-ons.
void write_firefox_profile(const fs::path& folder) {
    fs::create_directories(folder);
    // Places 1 to 4 and the bookmarks go to the main file. Place 4 has no visits and a NULL
    // last_visit_date and is reached only through bookmark 11, which has a NULL title; place 5
    // stays in the log.
    make_firefox_places_with_pending_wal(
        folder / "places.sqlite",
        "INSERT INTO moz_places(id, url, title, rev_host, visit_count, last_visit_date, guid, "
        "url_hash) VALUES "
        "(1, 'https://www.mozilla.org/', 'Mozilla', 'gro.allizom.www.', 2, 1700000000123456, 'p1', "
        "1), "
        "(2, 'https://ru.wikipedia.org/wiki/Москва', 'Москва — Википедия', 'gro.aidepikiw.ur.', 1, "
        "1700000100000000, 'p2', 2), "
        "(3, 'https://example.org/', NULL, 'gro.elpmaxe.', 5, 1700000200000000, 'p3', 3), "
        "(4, 'https://bookmarked.only/', 'Only bookmarked', 'ylno.dekramkoob.', 0, NULL, 'p4', "
        "4);\n"
        "INSERT INTO moz_bookmarks(id, type, fk, parent, position, title, dateAdded, lastModified, "
        "guid) VALUES "
        "(1, 2, NULL, 0, 0, '', 1700000000000000, 1700000000000000, 'root________'), "
        "(2, 2, NULL, 1, 0, 'menu', 1700000000000000, 1700000000000000, 'menu________'), "
        "(3, 2, NULL, 1, 1, 'toolbar', 1700000000000000, 1700000000000000, 'toolbar_____'), "
        "(10, 1, 1, 3, 0, 'Mozilla', 1700000000500000, 1700000000500000, 'b1'), "
        "(11, 1, 4, 2, 0, NULL, 1700000000600000, 1700000000600000, 'b2');\n",
        "INSERT INTO moz_places(id, url, title, rev_host, visit_count, last_visit_date, guid, "
        "url_hash) VALUES "
        "(5, 'https://pending.example/', 'Still in the log', 'elpmaxe.gnidnep.', 1, "
        "1700000300000000, 'p5', 5);\n");
    // One add-on is active, one inactive with a null installDate and creator, and the third is a
    // theme with no id at all.
    write_file(folder / "extensions.json", R"({"schemaVersion": 37, "addons": [
  {"id": "uBlock0@raymondhill.net", "version": "1.54.0", "type": "extension", "active": true,
   "installDate": 1700000000000, "defaultLocale": {"name": "uBlock Origin",
   "description": "Finally, an efficient blocker."}},
  {"id": "formautofill@mozilla.org", "version": "1.0.1", "type": "extension", "active": false,
   "installDate": null, "defaultLocale": {"name": "Form Autofill", "creator": null}},
  {"version": "1.0", "type": "theme", "defaultLocale": {"name": "No id"}}]})");
}

// Maps each path's bytes to its entry_state; a walk error stops it quietly and keeps what was
// recorded so far.
TreeState snapshot_tree(const fs::path& root) {
    TreeState state;
    // Recorded by hand, since the recursive iterator yields only the entries below root.
    state[path_bytes(root)] = entry_state(root);
    std::error_code ec;
    // recursive_directory_iterator does not follow directory links by default, so a link loop is
    // recorded once as a link and not walked.
    for (fs::recursive_directory_iterator it(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        state[path_bytes(it->path())] = entry_state(it->path());
    return state;
}

// Lists paths found only before as gone and those whose state differs as changed, then paths found
// only after as new; identical trees give an empty string. Before {a, b} and after {b changed, c}
// give "gone: a", "changed: b" and "new: c".
std::string tree_differences(const TreeState& before, const TreeState& after) {
    std::string out;
    for (const auto& [path, entry] : before) {
        auto it = after.find(path);
        if (it == after.end())
            out += "gone: " + path + "\n";
        else if (!(it->second == entry))
            out += "changed: " + path + "\n";
    }
    // A second pass over after, because the first only visits paths that existed before.
    for (const auto& [path, entry] : after)
        if (!before.count(path)) out += "new: " + path + "\n";
    return out;
}

}  // namespace corvane::test
