/*
 * Fills a ViewerApp's four row lists with made-up rows for one browser's Default profile and
 * records that browser as known, so UI tests can draw tables of a chosen size.
 */
#include "viewer_frames.h"

#include <string>

namespace corvane::test {

void add_rows(ViewerApp& app, std::string_view browser, std::size_t history, std::size_t bookmarks,
              std::size_t downloads, std::size_t extensions) {
    const std::string b(browser);
    // History URLs and extension ids carry the index and so differ row by row; bookmark and
    // download rows repeat the same values.
    for (std::size_t i = 0; i < history; ++i)
        app.history.push_back({b, "Default", "https://h.test/" + std::to_string(i), "t", {}, 1});
    for (std::size_t i = 0; i < bookmarks; ++i)
        app.bookmarks.push_back({b, "Default", "bar", "n", "https://b.test/", {}});
    for (std::size_t i = 0; i < downloads; ++i)
        app.downloads.push_back({b,
                                 "Default",
                                 "f.zip",
                                 "/d/f.zip",
                                 "https://d.test/",
                                 "Complete",
                                 "application/zip",
                                 10,
                                 {}});
    for (std::size_t i = 0; i < extensions; ++i)
        app.extensions.push_back({b, "Default", "id" + std::to_string(i), "x", "1", "", {}, true});
    // Done even when every count is zero, so a browser can be known with no rows at all.
    app.known_browsers.insert(b);
}

}  // namespace corvane::test
