/*
 * Runs to_lossy_utf8 and is_valid_utf8 over one table in which each input carries its repaired
 * text and its validity. In every case the input is valid exactly when repair leaves it unchanged.
 * The expected outputs put one replacement character in place of each maximal ill-formed part. The
 * last case shows an embedded nul byte passing through as ordinary data.
 */
#include "extract/utf8.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(LossyUtf8, ReplacesEachMaximalIllFormedPart) {
    const struct {
        std::string in;
        std::string out;
        bool valid;
    } cases[] = {
        {"plain", "plain", true},
        {"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80",
         true},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b",
         false},
        {"\xC3", "\xEF\xBF\xBD", false},  // truncated at the end
        {"\xE2\x80"
         "x",
         "\xEF\xBF\xBD"
         "x",
         false},                                          // one U+FFFD for a cut sequence
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", false},  // overlong: each byte
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", false},  // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
         false},  // above U+10FFFF
        {"\xF0\x9F\x98", "\xEF\xBF\xBD", false},
        {std::string("a\0b", 3), std::string("a\0b", 3), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_lossy_utf8(c.in), c.out);
        EXPECT_EQ(is_valid_utf8(c.in), c.valid);
    }
}

}  // namespace
}  // namespace corvane
