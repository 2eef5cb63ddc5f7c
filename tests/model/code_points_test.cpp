/*
 * Tests the set that collects the characters found in text. note_code_points and
 * note_row_code_points add to it, take_fresh_code_points returns those not returned before in
 * first-seen order, and has_code_point tests membership. Plain ASCII is never returned as fresh,
 * and malformed or cut sequences add nothing. Noting the same text a second time returns nothing,
 * since taking empties only the fresh list, not the set.
 */
#include "main/text/code_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/records.h"
#include "main/model/row_code_points.h"

namespace corvane {
namespace {

using Points = std::vector<char32_t>;

TEST(CodePoints, EachNewCharacterOnceInFirstSeenOrder) {
    struct Case {
        const char* what;
        std::string text;
        Points fresh;
    };
    const Case cases[] = {
        {"ASCII is always baked", "plain ascii text, long enough for words", {}},
        {"two-, three- and four-byte forms",
         "a\u00E9b\u05E9\u4E2D\U0001F600",
         {0x00E9, 0x05E9, 0x4E2D, 0x1F600}},
        {"repeats once", "\u20AC\u20AC x \u20AC \u2122", {0x20AC, 0x2122}},
        {"behind eight ASCII bytes", "12345678\u2192", {0x2192}},
        {"malformed bytes are skipped",
         "\xC0\xAF \xED\xA0\x80 \xF5\x80 \xE2\x82 ok\u2713",
         {0x2713}},
        {"a sequence cut at the end", "abc\xE4\xB8", {}},
    };
    for (const Case& c : cases) {
        CodePointSet set;
        note_code_points(set, c.text);
        EXPECT_EQ(take_fresh_code_points(set), c.fresh) << c.what;
        note_code_points(set, c.text);
        EXPECT_TRUE(take_fresh_code_points(set).empty()) << c.what << ": seen before";
        for (char32_t cp : c.fresh) EXPECT_TRUE(has_code_point(set, cp)) << c.what;
    }
}

// One non-ASCII character sits in each filled field of every row kind and in a warning. A field
// that goes unnoted shows up as the hex code point that was not found.
TEST(CodePoints, ARowsEveryShownTextIsNoted) {
    ProfileArtifacts a;
    HistoryRow h;
    h.browser = "Chr\u00F6me";
    h.profile = "\u05E4";
    h.url = "https://\u4E2D.example/";
    h.title = "\u0645";
    a.history.push_back(h);
    BookmarkRow b;
    b.folder = "\u2192";
    b.name = "\u2122";
    a.bookmarks.push_back(b);
    DownloadRow d;
    d.target_path = "/\u20BD";
    a.downloads.push_back(d);
    ExtensionRow e;
    e.description = "\u2713";
    a.extensions.push_back(e);
    a.warnings.push_back("\u2116");
    CodePointSet set;
    note_row_code_points(set, a);
    for (char32_t cp : {0x00F6, 0x05E4, 0x4E2D, 0x0645, 0x2192, 0x2122, 0x20BD, 0x2713, 0x2116})
        EXPECT_TRUE(has_code_point(set, cp)) << std::hex << static_cast<unsigned>(cp);
}

}  // namespace
}  // namespace corvane
