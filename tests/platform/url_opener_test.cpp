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

// What the opener is given: the bytes no URL holds as they are become %XX,
// the rest (escapes already there, non-ASCII) stays, so the browser loads
// the same address.
TEST(UrlOpener, OpenersGetTheAddressWithoutBytesThatCouldEndAnArgument) {
    const struct {
        std::string_view url, given;
    } cases[] = {
        {"https://example.com/a?b=c#d", "https://example.com/a?b=c#d"},
        {"https://x/\" --profile=evil \"", "https://x/%22%20--profile=evil%20%22"},
        {"https://x/a b\tc\r\nd", "https://x/a%20b%09c%0D%0Ad"},
        {"https://x/<script>`{}^|\\", "https://x/%3Cscript%3E%60%7B%7D%5E%7C%5C"},
        {"https://x/%20already&p=%PATH%", "https://x/%20already&p=%PATH%"},
        {"https://bücher.example/straße", "https://bücher.example/straße"},
        {std::string_view("https://x/\x7f", 11), "https://x/%7F"},
    };
    for (const auto& c : cases) EXPECT_EQ(url_for_opener(c.url), c.given) << c.url;
}

}  // namespace
}  // namespace corvane
