// The CSV export's tests: a home folder under a temporary tree with
// USERPROFILE pointing at it, and rows to show.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "main/export/csv_export.h"
#include "main/model/viewer_app.h"
#include "support/fixtures.h"
#include "support/profile_test.h"
#include "support/scoped_tz.h"
#include "support/temp_tree.h"

namespace corvane {

namespace fs = std::filesystem;

inline constexpr const char* HISTORY_HEADER =
    "when_utc,when_local,browser,profile,title,url,visits\n";

inline std::vector<std::size_t> all_of(std::size_t n) {
    std::vector<std::size_t> out(n);
    std::iota(out.begin(), out.end(), std::size_t{0});
    return out;
}

inline HistoryRow visit(std::string title, UtcDateTime when = utc(2024, 5, 1, 10),
                        std::uint32_t n = 1) {
    return HistoryRow{"Chrome", "Default", "https://example.com/", std::move(title), when, n};
}

// A home folder under a temporary tree, USERPROFILE pointing at it, the
// local zone fixed at UTC.
class ExportTest : public ::testing::Test {
  protected:
    fs::path home() const { return tree_ / "home"; }
    fs::path docs() const { return home() / "Documents"; }
    std::string file_text(const char* name) const { return test::read_file(docs() / name); }
    std::vector<std::string> docs_names() const { return test::folder_names(docs()); }

    void show_history(std::vector<HistoryRow> rows, std::vector<std::size_t> order) {
        app_.tab = Tab::History;
        app_.history = std::move(rows);
        app_.filtered_history = std::move(order);
    }
    void show_history(std::vector<HistoryRow> rows) {
        const std::size_t n = rows.size();
        show_history(std::move(rows), all_of(n));
    }

    test::TempTree tree_;
    test::ScopedEnv userprofile_{"USERPROFILE", home().string()};
    ScopedTz tz_{"UTC"};
    ViewerApp app_;
};

// The system's cause when the file's name is taken by a folder, which the
// rename cannot replace (csv_export_<system>_test.cpp).
std::string folder_in_the_way_cause();

// 3.x: a failed export keeps the previous file whole and leaves nothing.
class ReplaceTest : public ExportTest {
  protected:
    static constexpr const char* FILE = "corvane-browser-history.csv";
    static constexpr const char* OLD = "the previous export\n";

    ReplaceTest() {
        test::write_file(tree_.dir("home/Documents") / FILE, OLD);
        std::vector<HistoryRow> rows(2000, visit("a title long enough to fill some blocks"));
        show_history(std::move(rows));
    }
    void expect_old_file_alone() const {
        EXPECT_EQ(file_text(FILE), OLD);
        EXPECT_EQ(docs_names(), std::vector<std::string>{FILE});
    }
};

}  // namespace corvane
