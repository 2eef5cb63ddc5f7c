// UTF-8 checks around the eight-byte ASCII runs the checker skips at once.
#include <gtest/gtest.h>

#include <string>

#include "extract/utf8.h"

namespace corvane {
namespace {

TEST(Utf8Runs, BadBytesAnywhereAroundTheRuns) {
    const std::string ascii(24, 'a');
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
        SCOPED_TRACE(at);
        std::string text = ascii;
        EXPECT_FALSE(is_valid_utf8(text.insert(at, "\xFF")));
        text = ascii;
        EXPECT_FALSE(is_valid_utf8(text.insert(at, "\xC3")));  // cut before its second byte
        text = ascii;
        EXPECT_TRUE(is_valid_utf8(text.insert(at, "\xE6\x9D\xB1")));  // 東 across a boundary
        text = ascii;
        EXPECT_TRUE(is_valid_utf8(text.insert(at, "\xF0\x9F\xA6\x8A")));
        text = ascii;
        EXPECT_FALSE(is_valid_utf8(text.insert(at, "\xED\xA0\x80")));  // a surrogate
    }
    EXPECT_TRUE(is_valid_utf8(std::string(1000, 'x') + "Köln"));
    EXPECT_FALSE(is_valid_utf8(std::string(1000, 'x') + "\x80"));
}

}  // namespace
}  // namespace corvane
