// Evidence built to hurt the reader: databases whose tables are views that
// never end or that make one enormous value, databases damaged part-way
// through a table, texts that many rows meet, a join that takes time
// quadratic in its rows, and sparse files. Each is small on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace corvane::test {

namespace fs = std::filesystem;

// How the hostile "History" or "places.sqlite" replaces the table the
// history query reads.
enum class HostileTable {
    EndlessRecursion,  // a view over a recursive query without an end
    CrossJoin,         // a view over a cross join of small tables (about 10^16 rows)
    HugeValue,         // a one-row view whose url is printf('%.*c', 2000000000, 'u')
    ComputedValue,     // a table of one row whose url is a generated column of that printf
};

// A Chromium "History" with the browser's layout whose `urls` is a view of
// the given kind; `downloads` keeps one real row (so the next step has
// something to read).
void make_hostile_chromium_history(const fs::path& path, HostileTable kind);

// A Firefox "places.sqlite" with the browser's layout whose `moz_places` is
// a view of the given kind.
void make_hostile_firefox_places(const fs::path& path, HostileTable kind);

// Overwrites with 0xFF the database page (of the size the file's header
// gives) that holds the first occurrence of `marker`: a table stored in that
// page fails to step there, after the rows before it were read.
void damage_page_holding(const fs::path& path, std::string_view marker);

// A file of `apparent_bytes` that holds `data` at each of `offsets` and
// holes everywhere else (made with ftruncate; the file system decides how
// much space the holes really take).
void make_sparse_file(const fs::path& path, std::uint64_t apparent_bytes,
                      const std::vector<std::uint64_t>& offsets, std::string_view data);

// A Firefox "places.sqlite" of `rows` bookmarks of one place (about 40 bytes
// on disk each) whose bookmark query takes work quadratic in `rows`: its
// `moz_bookmarks` is a plain table whose `id` is TEXT, which the join on the
// INTEGER `parent` can look up through no index. When `apparent_bytes` is
// above the file's size, a hole at its end makes the file claim that much.
void make_quadratic_firefox_places(const fs::path& path, int rows,
                                   std::uint64_t apparent_bytes = 0);

// One text of `text_bytes` that each of `rows` rows meets, the file holding
// it once:
// a Chromium "Bookmarks" whose bookmark bar holds a folder named by
// `text_bytes` bytes of 'n' with `rows` sub-folders, each holding one bookmark;
void write_long_folder_bookmarks(const fs::path& path, int rows, std::size_t text_bytes);
// a Firefox "places.sqlite" with `rows` bookmarks of one place whose url is
// "https://long/" and `text_bytes` bytes of 'u';
void make_shared_url_places(const fs::path& path, int rows, std::size_t text_bytes);
// a Chromium "History" with `rows` downloads (a hand-made table whose ids
// repeat) whose URL chains end in one entry, "https://chain/" and
// `text_bytes` bytes of 'c'.
void make_shared_chain_history(const fs::path& path, int rows, std::size_t text_bytes);

}  // namespace corvane::test
