// Link clicks in the table views reaching the desktop's opener, recorded by
// the stand-in xdg-open (the Windows opener is the shell's, which has no
// stand-in).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/fake_opener.h"
#include "support/profile_test.h"
#include "table_view_fixture.h"

namespace corvane {
namespace {

// 5.x: a primary click on a URL cell opens exactly that URL, http and https
// only; secondary clicks and other schemes open nothing.
TEST_F(TableView, LinkClicksReachTheOpener) {
    test::FakeOpener opener;
    const char* urls[] = {"https://a.example/%s?x=1##frag", "javascript:alert(1)",
                          "HTTP://B.EXAMPLE/", "file:///etc/passwd", "\\\\host\\share\\x.exe"};
    for (int i = 0; i < 5; ++i)
        app.history.push_back({"Chrome", "Default", urls[i], "t", utc_from_unix(100 - i), 1});
    app.filtered_history = {0, 1, 2, 3, 4};
    frame();
    frame();
    click(body_point(4, 1), 1);  // secondary
    for (std::size_t i = 0; i < 5; ++i) click(body_point(4, i));
    const auto calls = opener.wait_for(2);
    ASSERT_EQ(calls.size(), 2u);
    std::set<std::vector<std::string>> got(calls.begin(), calls.end());
    const std::set<std::vector<std::string>> want = {{urls[0]}, {urls[2]}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(opener.wait_for(3, std::chrono::milliseconds(300)).size(), 2u);
}

// 5.5: a drag that begins on a URL scrolls the body and opens nothing; a
// click afterwards still does.
TEST_F(TableView, DragFromALinkOpensNothing) {
    test::FakeOpener opener;
    fill_history(100);
    frame();
    frame();
    drag(body_point(4, 8), ImVec2(0, -150));
    EXPECT_GT(table()->InnerWindow->Scroll.y, 100.f);
    EXPECT_TRUE(opener.wait_for(1, std::chrono::milliseconds(300)).empty());
    const std::size_t row = last_table_draw().first + 3;
    click(body_point(4, row));
    const auto calls = opener.wait_for(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::vector<std::string>{app.history[app.filtered_history[row]].url});
}

}  // namespace
}  // namespace corvane
