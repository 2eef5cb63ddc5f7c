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

// What the opener is given: only what could cut or end an argument changes
// (blanks, quotation marks, DEL and the other C0 controls as %XX; TAB, LF,
// CR and a blank or control at the end left out, as a browser leaves them
// out); everything else stays as it stands, '\\' and escapes included.
// That the browser then reads the same scheme and host:
// url_opener_whatwg_test.cpp.
TEST(UrlOpener, OpenersGetTheAddressWithoutBytesThatCouldEndAnArgument) {
    const struct {
        std::string_view url, given;
    } cases[] = {
        {"https://example.com/a?b=c#d", "https://example.com/a?b=c#d"},
        {"https://x/\" --profile=evil \"", "https://x/%22%20--profile=evil%20%22"},
        {"https://x/a b\tc\r\nd", "https://x/a%20bcd"},
        {"https://x/\x01\x1f\x0b/e", "https://x/%01%1F%0B/e"},
        {"https://x/ \t\r\n\x01 ", "https://x/"},
        {"https://x/<script>`{}^|", "https://x/<script>`{}^|"},
        {"https://good.example\\@evil.example/", "https://good.example\\@evil.example/"},
        {"https://x/%20already&p=%PATH%", "https://x/%20already&p=%PATH%"},
        {"https://bücher.example/straße", "https://bücher.example/straße"},
        {std::string_view("https://x/\x7f/", 12), "https://x/%7F/"},
    };
    for (const auto& c : cases) EXPECT_EQ(url_for_opener(c.url), c.given) << c.url;
}

}  // namespace
}  // namespace corvane
