// extract_profile on a large Chromium and a large Firefox profile, against
// two baselines in the same process that copy the same database file and
// step the same SQL through the bare SQLite API: one does nothing with the
// rows, the other reads every column of every row once (what any reader
// must pay). The downloads baseline orders its rows newest first in SQL;
// the reader gives the same order by sorting its rows itself.
//
//   bench_extract [history_rows]     (default 1,000,000; downloads and
//                                     bookmarks are one twentieth of it)
//
// Prints, per family, the best of a few runs of each and the ratios of
// extract_profile to both (target: at most 1.3 to the one that reads the
// columns), and the peak heap that extraction held per million history
// rows, with the page faults of a baseline and an extraction run: the rows
// are new memory that the baseline never touches, and where a page fault is
// dear (some virtual machines) that cost dominates the ratio. Then a scan of
// both profiles the way the window takes it in (each profile's rows appended
// to one list per table): its peak resident memory against what stays
// resident after it (target: at most 1.25), both counted above the resident
// size before it. Exits 1 when a
// run reads the wrong number of rows or warns.
#include <fmt/format.h>
#include <malloc.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench_profiles.h"
#include "extract/profile_reader.h"
#include "main/model/append_rows.h"

namespace {

// Heap accounting: every C++ allocation, by its usable size.
std::atomic<std::size_t> g_heap_now{0};
std::atomic<std::size_t> g_heap_peak{0};
// Keeps the baseline's column reads from being optimised away.
std::atomic<std::size_t> g_sink{0};

void count_allocation(void* p) {
    std::size_t now = g_heap_now += malloc_usable_size(p);
    std::size_t peak = g_heap_peak.load();
    while (now > peak && !g_heap_peak.compare_exchange_weak(peak, now)) {
    }
}

void* allocate(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    count_allocation(p);
    return p;
}

void release(void* p) {
    if (!p) return;
    g_heap_now -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

long minor_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reads each column of the row once, as a reader must: a number as a number,
// a text's bytes (the first of them touched).
std::size_t read_columns(sqlite3_stmt* st) {
    std::size_t sum = 0;
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                sum += static_cast<std::size_t>(sqlite3_column_int64(st, i));
                break;
            case SQLITE_TEXT: {
                const unsigned char* text = sqlite3_column_text(st, i);
                const int bytes = sqlite3_column_bytes(st, i);
                sum += static_cast<std::size_t>(bytes) + (bytes > 0 ? text[0] : 0);
                break;
            }
            default:
                break;
        }
    }
    return sum;
}

// The same work as the reader's database steps, minus making rows: copy the
// file, then for each query open read-only, prepare, step to the end (reading
// every column when `columns`), finalise, close; delete the copy.
double baseline(const fs::path& database, const fs::path& tmp, const std::vector<const char*>& sqls,
                bool columns) {
    const auto start = Clock::now();
    const fs::path copy = tmp / "baseline.sqlite";
    fs::copy_file(database, copy, fs::copy_options::overwrite_existing);
    std::size_t rows = 0;
    for (const char* sql : sqls) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v3(db, sql, -1, 0, &st, nullptr);
        std::size_t sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            if (columns) sum += read_columns(st);
        }
        g_sink += sum;
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(copy.string() + suffix));
    const double elapsed = seconds_since(start);
    if (rows == 0) std::fprintf(stderr, "bench: the baseline read no rows\n");
    return elapsed;
}

struct Outcome {
    double baseline = 1e30, columns = 1e30, extract = 1e30;
    std::size_t peak_heap = 0;
    long baseline_faults = 0, extract_faults = 0;  // page faults of the last run of each
    bool ok = true;
};

Outcome measure(const corvane::ProfileInfo& profile, const fs::path& database, const fs::path& tmp,
                const std::vector<const char*>& sqls, std::size_t history, std::size_t second,
                int runs) {
    Outcome out;
    for (int run = 0; run < runs; ++run) {
        long faults = minor_faults();
        out.baseline = std::min(out.baseline, baseline(database, tmp, sqls, false));
        out.baseline_faults = minor_faults() - faults;
        out.columns = std::min(out.columns, baseline(database, tmp, sqls, true));

        const std::size_t before = g_heap_now.load();
        g_heap_peak = before;
        faults = minor_faults();
        const auto start = Clock::now();
        corvane::ProfileArtifacts a = corvane::extract_profile(profile);
        out.extract = std::min(out.extract, seconds_since(start));
        out.extract_faults = minor_faults() - faults;
        out.peak_heap = std::max(out.peak_heap, g_heap_peak.load() - before);

        const std::size_t second_rows = profile.family == corvane::BrowserFamily::Chromium
                                            ? a.downloads.size()
                                            : a.bookmarks.size();
        if (a.history.size() != history || second_rows != second || !a.warnings.empty()) {
            std::fprintf(
                stderr, "bench: %s read %zu history rows and %zu others, %zu warnings%s%s\n",
                profile.browser.c_str(), a.history.size(), second_rows, a.warnings.size(),
                a.warnings.empty() ? "" : ": ", a.warnings.empty() ? "" : a.warnings[0].c_str());
            out.ok = false;
        }
    }
    if (!fs::is_empty(tmp)) {
        std::fprintf(stderr, "bench: the temporary folder is not empty\n");
        out.ok = false;
    }
    return out;
}

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 if unknown.
long status_kb(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const std::size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
    std::fclose(f);
    return kb;
}

struct ScanMemory {
    long before_kb = 0, peak_kb = 0, after_kb = 0;
    long trimmed_kb = 0;  // after, once the allocator has returned its free pages
};

// Both profiles read one after the other and appended to the lists as the
// window appends them (or, for comparison, by a plain insert at the end);
// the process's peak resident size is reset first.
template <class Row>
void plain_insert(std::vector<Row>& to, std::vector<Row>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

ScanMemory scan_memory(const std::vector<corvane::ProfileInfo>& profiles, bool plain) {
    malloc_trim(0);
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    ScanMemory m;
    m.before_kb = status_kb("VmRSS");
    corvane::ProfileArtifacts lists;
    for (const corvane::ProfileInfo& profile : profiles) {
        corvane::ProfileArtifacts a = corvane::extract_profile(profile);
        if (plain) {
            plain_insert(lists.history, a.history);
            plain_insert(lists.bookmarks, a.bookmarks);
            plain_insert(lists.downloads, a.downloads);
            plain_insert(lists.extensions, a.extensions);
        } else {
            corvane::append_rows(lists.history, a.history);
            corvane::append_rows(lists.bookmarks, a.bookmarks);
            corvane::append_rows(lists.downloads, a.downloads);
            corvane::append_rows(lists.extensions, a.extensions);
        }
    }
    m.after_kb = status_kb("VmRSS");
    m.peak_kb = status_kb("VmHWM");
    malloc_trim(0);
    m.trimmed_kb = status_kb("VmRSS");
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t rows = argc > 1 ? std::stoull(argv[1]) : 1'000'000;
    const std::size_t others = std::max<std::size_t>(1, rows / 20);
    const int runs = rows >= 100'000 ? 3 : 5;

    std::string pattern = (fs::temp_directory_path() / "corvane-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    const fs::path work = pattern;
    const fs::path tmp = work / "tmp";
    fs::create_directories(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);

    auto start = Clock::now();
    corvane::bench::generate_chromium_profile(work / "chromium", rows, others);
    corvane::bench::generate_firefox_profile(work / "firefox", rows, others);
    fmt::print(
        "generated {} history rows and {} downloads / bookmarks per profile in {:.1f} s "
        "(History {:.0f} MB, places.sqlite {:.0f} MB)\n",
        rows, others, seconds_since(start), fs::file_size(work / "chromium" / "History") / 1e6,
        fs::file_size(work / "firefox" / "places.sqlite") / 1e6);

    const corvane::ProfileInfo chrome{"Chrome", "Default", work / "chromium",
                                      corvane::BrowserFamily::Chromium};
    const corvane::ProfileInfo firefox_profile{"Firefox", "default-release", work / "firefox",
                                               corvane::BrowserFamily::Firefox};
    const Outcome chromium = measure(
        chrome, work / "chromium" / "History", tmp,
        {"SELECT url, title, visit_count, last_visit_time FROM urls WHERE last_visit_time > 0",
         "SELECT d.target_path, d.start_time, IFNULL(d.total_bytes,0), IFNULL(d.state,0), "
         "IFNULL(d.mime_type,''), (SELECT c.url FROM downloads_url_chains c WHERE c.id = d.id "
         "ORDER BY c.chain_index DESC LIMIT 1) FROM downloads d ORDER BY d.start_time DESC"},
        rows, others, runs);
    const Outcome firefox = measure(
        firefox_profile, work / "firefox" / "places.sqlite", tmp,
        {"SELECT url, IFNULL(title,''), IFNULL(visit_count,0), IFNULL(last_visit_date,0) FROM "
         "moz_places NOT INDEXED WHERE last_visit_date IS NOT NULL AND last_visit_date > 0",
         "SELECT IFNULL(b.title,''), p.url, IFNULL(b.dateAdded,0), IFNULL(parent.title,'') FROM "
         "moz_bookmarks b JOIN moz_places p ON b.fk = p.id LEFT JOIN moz_bookmarks parent ON "
         "b.parent = parent.id WHERE b.type = 1 AND b.fk IS NOT NULL"},
        rows, others, runs);

    const double million = static_cast<double>(rows) / 1e6;
    for (const auto& [name, o] : {std::pair{"Chromium", chromium}, std::pair{"Firefox", firefox}}) {
        fmt::print(
            "{:8}  stepping {:.3f} s  + columns {:.3f} s  extract_profile {:.3f} s  ratio {:.2f} "
            "to stepping, {:.2f} to stepping + columns (target <= 1.3)  peak heap {:.0f} MB per "
            "million history rows (target <= 180)  page faults {} / {}\n",
            name, o.baseline, o.columns, o.extract, o.extract / o.baseline, o.extract / o.columns,
            static_cast<double>(o.peak_heap) / 1e6 / million, o.baseline_faults, o.extract_faults);
    }
    for (bool plain : {true, false}) {
        const ScanMemory scan = scan_memory({chrome, firefox_profile}, plain);
        const long peak = scan.peak_kb - scan.before_kb, after = scan.after_kb - scan.before_kb;
        fmt::print(
            "scan of both profiles, {}: resident {:.0f} MB before, peak {:.0f} MB, {:.0f} MB "
            "after ({:.0f} MB once the allocator returns its free pages); peak over after (above "
            "before) {:.2f}{}\n",
            plain ? "plain insert" : "append_rows", scan.before_kb / 1e3, scan.peak_kb / 1e3,
            scan.after_kb / 1e3, scan.trimmed_kb / 1e3,
            after > 0 ? static_cast<double>(peak) / static_cast<double>(after) : 0.0,
            plain ? "" : " (target <= 1.25)");
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    return chromium.ok && firefox.ok ? 0 : 1;
}
