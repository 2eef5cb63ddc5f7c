#include "main/text/ascii_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace corvane {
namespace {

// The plain definition: lower-case A..Z in the haystack, then a byte search.
AsciiSearch naive(std::string hay, std::string_view needle) {
    bool non_ascii = false;
    for (char& c : hay) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        non_ascii = non_ascii || (static_cast<unsigned char>(c) & 0x80);
    }
    const bool found = hay.find(needle) != std::string::npos;
    return {found, !found && non_ascii};
}

// Both the vector and the portable form agree with the plain definition on
// every length around their block sizes, with the needle at every place.
TEST(AsciiSearch, BothFormsEqualThePlainDefinition) {
    std::mt19937 rng(3);
    // Letters of both cases, the bytes that OR 0x20 turns into letters or
    // backquote-like neighbours, and high bytes.
    const std::string alphabet = "aAbBzZ@`[{^~ \x80\xC4\xE2\xFF";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    auto text = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s.push_back(alphabet[pick(rng)]);
        return s;
    };
    for (int round = 0; round < 200000; ++round) {
        // Now and then a needle too long for the padded short-field block.
        const bool long_needle = round % 10 == 0;
        const std::size_t h = rng() % (long_needle ? 140 : 70);
        std::string hay = text(h);
        std::string needle = text(long_needle ? 40 + rng() % 25 : 1 + rng() % 9);
        for (char& c : needle) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
            if (static_cast<unsigned char>(c) & 0x80) c = 'b';
        }
        if (rng() % 2 && needle.size() <= h)
            hay.replace(rng() % (h - needle.size() + 1), needle.size(), needle);
        if (rng() % 4 == 0)
            for (char& c : hay) c = static_cast<char>(c & 0x7F);
        const AsciiSearch want = naive(hay, needle);
        for (const AsciiSearch got :
             {find_ascii_folded(hay, needle), detail::find_ascii_folded_portable(hay, needle)}) {
            ASSERT_EQ(got.found, want.found)
                << "round " << round << " hay '" << hay << "' needle '" << needle << "'";
            ASSERT_EQ(got.non_ascii, want.non_ascii) << "round " << round;
        }
    }
    EXPECT_TRUE(find_ascii_folded("abc", "").found);
    EXPECT_TRUE(find_ascii_folded("", "").found);
    EXPECT_FALSE(find_ascii_folded("", "a").found);
}

}  // namespace
}  // namespace corvane
