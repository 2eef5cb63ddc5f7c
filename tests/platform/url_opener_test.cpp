// Which addresses are handed to the desktop's opener (the opener's own
// runs: url_opener_posix_test.cpp, through the stand-in xdg-open).
#include "platform/url_opener.h"

#include <gtest/gtest.h>

#include <string_view>

namespace corvane {
namespace {

// 1.x: only http and https, the scheme in any letter case.
TEST(UrlOpener, OnlyWebSchemes) {
    const struct {
        std::string_view url;
        bool web;
    } cases[] = {
        {"http://example.com/", true},
        {"https://example.com/a?b=c#d", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"hTtP://x", true},
        {"http:", true},  // the browser decides what the rest means
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"\\\\server\\share\\x.exe", false},
        {"ms-settings:", false},
        {"steam://run/1", false},
        {"httpx://x", false},
        {"http//x", false},
        {"https", false},
        {" https://x", false},
        {"", false},
        {std::string_view("https://a\0b", 11), false},
        {"ftp://x", false},
        {"-http://x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_web_url(c.url), c.web) << c.url;
}

}  // namespace
}  // namespace corvane
