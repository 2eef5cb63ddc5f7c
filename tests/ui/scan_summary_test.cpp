// The scan summary and the count formatter.
#include <gtest/gtest.h>

#include "main/model/number_text.h"
#include "main/model/scan_session.h"

namespace corvane {
namespace {

// A comma goes before each group of three digits counted from the right, up to the largest 64-bit
// value.
TEST(FormatThousands, GroupsOfThree) {
    const struct {
        std::uint64_t n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {18446744073709551615ull, "18,446,744,073,709,551,615"},
    };
    // Streaming c.n names the failing number.
    for (const auto& c : cases) EXPECT_EQ(format_thousands(c.n), c.text) << c.n;
}

// Bookmarks, downloads and extensions are fixed at 2, 0 and 1000, so only the other counts vary;
// browser names B0, B1 and so on are distinct, so known_browsers holds exactly `browsers` entries,
// while every profile shares browser B.
ViewerApp app_with(std::size_t history, std::size_t profiles, std::size_t browsers,
                   std::size_t warnings, std::string source) {
    ViewerApp app;
    app.history.resize(history);
    app.bookmarks.resize(2);
    app.downloads.resize(0);
    app.extensions.resize(1000);
    for (std::size_t i = 0; i < profiles; ++i)
        app.profiles.push_back({"B", "P" + std::to_string(i), "/x", {}});
    for (std::size_t i = 0; i < browsers; ++i) app.known_browsers.insert("B" + std::to_string(i));
    app.warnings.resize(warnings);
    app.scan_source = std::move(source);
    return app;
}

// Each case pins singular or plural wording, which counts get separators, and the order of
// warnings and source; with no profiles the summary is a message chosen by whether a source is
// set.
TEST(BuildScanSummary, Variants) {
    const struct {
        ViewerApp app;
        const char* text;
    } cases[] = {
        // 1: singular profile, browser and warning; thousands only in row counts
        {app_with(1234, 1, 1, 1, ""),
         "1,234 URLs  \u00B7  2 bookmarks  \u00B7  0 downloads  \u00B7  1,000 extensions  \u00B7  "
         "1 profile from 1 "
         "browser  \u00B7  1 extraction warning"},
        // 2: plurals, no warnings, a folder scan ends with its source
        {app_with(5, 1200, 2, 0, "/mnt/image"),
         "5 URLs  \u00B7  2 bookmarks  \u00B7  0 downloads  \u00B7  1,000 extensions  \u00B7  1200 "
         "profiles from 2 "
         "browsers  \u00B7  from /mnt/image"},
        // 3: warnings before the source, warning count without separators
        {app_with(0, 3, 1, 1001, "D:\\"),
         "0 URLs  \u00B7  2 bookmarks  \u00B7  0 downloads  \u00B7  1,000 extensions  \u00B7  3 "
         "profiles from 1 "
         "browser  \u00B7  1001 extraction warnings  \u00B7  from D:\\"},
        // 4, 5: nothing found
        {app_with(0, 0, 0, 0, ""), "No browser profiles found on this computer."},
        {app_with(0, 0, 0, 0, "/media/usb"),
         "No browser profiles found under /media/usb.  Point at a drive root, a Users folder, a "
         "single user's "
         "home, a browser's User Data folder, or one profile directory."},
    };
    int n = 0;
    // ++n numbers the cases from 1, as their comments do.
    for (const auto& c : cases) EXPECT_EQ(build_scan_summary(c.app), c.text) << "case " << ++n;
}

}  // namespace
}  // namespace corvane
