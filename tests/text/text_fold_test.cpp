/*
 * Checks lower-casing, White_Space trimming, case-folded comparison and case-insensitive substring
 * search against a plain reference in `reference::`, first on hand-picked cases and then on random
 * texts with and without broken UTF-8. An exhaustive sweep over all code points backs the ASCII
 * shortcut of the search: only two non-ASCII characters may lower-case to bytes below 0x80. A
 * per-byte check covers the eight-byte helpers `swar::ascii_lower` and `swar::zero_bytes`.
 */
#include "main/text/text_fold.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <random>
#include <string>

#include "main/text/ascii_swar.h"
#include "main/text/text_search.h"
#include "text/reference.h"

namespace corvane {
namespace {

// One row of an input/expected-output table, shared by the lowering and trimming tests; `name` is
// printed when a row fails.
struct LowerCase {
    const char* name;
    std::string in;
    std::string out;
};

// 1.x: known lower-casings, through both the ASCII and the ICU route.
TEST(TextFold, LowerCasesByTheFullRootMapping) {
    // Sigma turns final (U+03C2) only when it ends a word after a letter: "ΟΔΟΣ" ends in ς, "ΣΑ"
    // and a lone "Σ" keep σ. Case 1.11 passes the length 5 because the literal would stop at its
    // NUL. In 1.12 each bad byte becomes three bytes of U+FFFD.
    const LowerCase cases[] = {
        {"1.0 ascii", "Hello WORLD 123 @[`{", "hello world 123 @[`{"},
        {"1.1 dotted capital I grows", "\u0130stanbul", "i\u0307stanbul"},
        {"1.2 Kelvin sign becomes k", "5\u212A", "5k"},
        {"1.3 final sigma", "\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2"},
        {"1.4 medial sigma", "\u03A3\u0391", "\u03C3\u03B1"},
        {"1.5 lone sigma is not final", "\u03A3", "\u03C3"},
        {"1.6 final sigma before a space", "A\u03A3 b", "a\u03C2 b"},
        {"1.7 root locale: I stays i beside non-ASCII", "I\u00C4", "i\u00E4"},
        {"1.8 capital sharp s", "\u1E9E", "\u00DF"},
        {"1.9 titlecase digraph", "\u01C5", "\u01C6"},
        {"1.10 supplementary letter", "\U00010400", "\U00010428"},
        {"1.11 embedded NUL kept", std::string("A\0B\u00C4", 5), std::string("a\0b\u00E4", 5)},
        {"1.12 ill-formed bytes read as U+FFFD", "A\xFF\xC3", "a\uFFFD\uFFFD"},
        {"1.13 empty", "", ""},
    };
    // Each row runs three ways. `append_lower` must keep what the string already holds, so it
    // starts from "x".
    for (const LowerCase& c : cases) {
        EXPECT_EQ(to_lower(c.in), c.out) << c.name;
        EXPECT_EQ(reference::lower(c.in), c.out) << c.name;
        std::string appended = "x";
        append_lower(appended, c.in);
        EXPECT_EQ(appended, "x" + c.out) << c.name;
    }
}

// 2.x: trimming takes White_Space characters only, at both ends only.
TEST(TextFold, TrimsWhiteSpaceCharacters) {
    // Case 2.4 shows trimming stops at the first byte that is not a well-formed White_Space
    // character, keeping the inner space and both bad bytes.
    const LowerCase cases[] = {
        {"2.0 spaces and tabs", " \t abc d \n", "abc d"},
        {"2.1 no-break and ideographic spaces, line separator", "\u00A0\u3000x\u2028\u0085", "x"},
        {"2.2 zero-width space is not White_Space", "\u200Bx ", "\u200Bx"},
        {"2.3 only white space", " \u00A0 ", ""},
        {"2.4 ill-formed bytes stop trimming", " \xFF \x80 ", "\xFF \x80"},
        {"2.5 nothing to trim", "abc", "abc"},
    };
    for (const LowerCase& c : cases)
        EXPECT_EQ(std::string(trim_white_space(c.in)), c.out) << c.name;
}

TEST(TextFold, CompareFoldedIgnoresLetterCaseOnly) {
    // Comparison runs on the lower-cased forms. "Zebra" is greater than "apple" even though the
    // raw byte 'Z' (0x5A) sorts below 'a' (0x61). "a" sorts before "ä" because 'a' (0x61) is below
    // ä's lead byte 0xC3. A shorter prefix is less.
    EXPECT_EQ(compare_folded("Google", "gOOGLE"), std::strong_ordering::equal);
    EXPECT_EQ(compare_folded("\u00C4rger", "\u00E4RGER"), std::strong_ordering::equal);
    EXPECT_EQ(compare_folded("abc", "ABCD"), std::strong_ordering::less);
    EXPECT_EQ(compare_folded("Zebra", "apple"), std::strong_ordering::greater);
    EXPECT_EQ(compare_folded("a", "\u00E4"), std::strong_ordering::less);
    EXPECT_EQ(compare_folded("\u212A", "k"), std::strong_ordering::equal);
}

// The ASCII search rests on this: apart from U+0130 and U+212A, no
// character lower-cases to anything holding an ASCII byte, and none
// lower-cases to nothing.
TEST(TextFold, OnlyTwoNonAsciiCharactersLowerCaseToAscii) {
    std::vector<UChar32> to_ascii;
    // Walks every non-surrogate code point from U+0080 up. U8_APPEND_UNSAFE writes its 2 to 4
    // UTF-8 bytes into `buf` and advances `n` to their count.
    for (UChar32 c = 0x80; c <= 0x10FFFF; ++c) {
        if (U_IS_SURROGATE(c)) continue;
        char buf[4];
        int32_t n = 0;
        U8_APPEND_UNSAFE(buf, n, c);
        const std::string lowered =
            reference::lower(std::string_view(buf, static_cast<std::size_t>(n)));
        ASSERT_FALSE(lowered.empty()) << std::hex << c;
        // A byte with the top bit clear can only be an ASCII character, since every byte of a
        // multi-byte UTF-8 sequence has it set.
        if (std::any_of(lowered.begin(), lowered.end(), [](char b) { return (b & 0x80) == 0; }))
            to_ascii.push_back(c);
    }
    EXPECT_EQ(to_ascii, (std::vector<UChar32>{0x130, 0x212A}));
}

TEST(TextFold, SwarHelpersMatchBytewiseDefinitions) {
    // Each byte value is tried at each of the eight lanes among fixed neighbours. The other lanes
    // are expected to equal `ascii_lower(filler)` there, so a carry or borrow leaking between
    // lanes shows up. Only 'A' to 'Z' gain 32, and `zero_bytes` may mark the lane only for 0.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint64_t>(b);
        const std::uint64_t lower = (b >= 'A' && b <= 'Z') ? byte + 32 : byte;
        for (int at = 0; at < 8; ++at) {
            const std::uint64_t filler = 0x5A41617A00FF7F80ULL;  // Z A a z NUL FF 7F 80 around it
            const std::uint64_t mask = std::uint64_t{0xFF} << (8 * at);
            const std::uint64_t x = (filler & ~mask) | (byte << (8 * at));
            const std::uint64_t want_lower =
                (swar::ascii_lower(filler) & ~mask) | (lower << (8 * at));
            EXPECT_EQ(swar::ascii_lower(x), want_lower) << b << " at " << at;
            const bool zero = (swar::zero_bytes(x) & mask) != 0;
            EXPECT_EQ(zero, b == 0) << b << " at " << at;
        }
    }
    // A whole word: the letters lower, while the bytes just outside A–Z and a–z stay, as in case
    // 1.0.
    EXPECT_EQ(swar::ascii_lower(0x4142435A5B40607BULL), 0x6162637A5B40607BULL);
}

std::string pad_with_white_space(std::mt19937& rng, std::string text) {
    // The empty entry leaves an end unpadded. The multi-byte spaces make the needle's trimming
    // deal with non-ASCII White_Space.
    static const char* const kSpace[] = {"", " ", "\t", "\u00A0", "\u3000 "};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kSpace) - 1);
    return kSpace[pick(rng)] + text + kSpace[pick(rng)];
}

// A needle that often occurs: a piece of the field in another letter case.
std::string random_needle(std::mt19937& rng, const std::string& field, bool ill_formed) {
    std::uniform_int_distribution<int> kind(0, 2);
    // About one round in three takes unrelated text. The empty check also keeps `field.size() - 1`
    // from wrapping around. Otherwise a substring of at most 24 bytes, cut at byte positions that
    // may split a UTF-8 sequence, is re-cased so it often occurs.
    if (kind(rng) == 0 || field.empty()) return reference::random_text(rng, 3, ill_formed);
    std::uniform_int_distribution<std::size_t> at(0, field.size() - 1);
    const std::size_t begin = at(rng);
    std::uniform_int_distribution<std::size_t> len(1,
                                                   std::min<std::size_t>(field.size() - begin, 24));
    return reference::random_case(rng, field.substr(begin, len(rng)));
}

// 3.x: the fast lowering, comparison and search equal the plain definitions
// on random texts, well-formed (3.0) and with broken UTF-8 (3.1).
TEST(TextFold, DifferentialAgainstReference) {
    for (bool ill_formed : {false, true}) {
        // Fixed seeds make a failing round repeatable; each pass has its own.
        std::mt19937 rng(ill_formed ? 31 : 7);
        for (int round = 0; round < 40000; ++round) {
            // Long ASCII stretches reach the eight-byte paths.
            std::uniform_int_distribution<int> stretch(0, 3);
            std::string field = reference::random_text(rng, 12, ill_formed);
            if (stretch(rng) == 0)
                field = "https://Example.COM/path?q=" + field + "&Title=Long-ASCII-Tail";
            // About one round in four compares the field with a re-cased copy of itself, which
            // should fold to equal; otherwise the texts are unrelated.
            const std::string other = stretch(rng) == 0
                                          ? reference::random_case(rng, field)
                                          : reference::random_text(rng, 12, ill_formed);
            ASSERT_EQ(to_lower(field), reference::lower(field))
                << "3." << ill_formed << " round " << round;
            // Only the sign of each comparison is compared.
            ASSERT_EQ(compare_folded(field, other) <=> 0,
                      reference::compare_folded(field, other) <=> 0)
                << "3." << ill_formed << " round " << round;

            const std::string typed =
                pad_with_white_space(rng, random_needle(rng, field, ill_formed));
            // The needle carries its trimmed, lowered text and a flag saying whether that text is
            // all ASCII; both must match the reference.
            const SearchNeedle needle = make_search_needle(typed);
            const std::string want_needle = reference::needle(typed);
            ASSERT_EQ(needle.text, want_needle) << "3." << ill_formed << " round " << round;
            ASSERT_EQ(needle.ascii, is_ascii(want_needle));
            // Scratch starts non-empty, so the search must not depend on what the buffer held
            // before.
            std::string scratch = "left over";
            ASSERT_EQ(folded_contains(field, needle, scratch),
                      reference::contains(field, want_needle))
                << "3." << ill_formed << " round " << round << " field '" << field << "' needle '"
                << want_needle << "'";
        }
    }
}

// 4.x: searches whose answer depends on one of the rules.
TEST(TextSearch, FindsByTheLowerCasedForms) {
    struct Case {
        const char* name;
        std::string field;
        std::string typed;
        bool found;
    };
    // İ lowers to "i" plus U+0307. So "istanbul" misses (4.4), because U+0307 follows the i, but a
    // lone "i" is found (4.6). Cases 4.12 and 4.13 put the match at the ends of fields long enough
    // for the eight-byte paths. In 4.14 '@' and '`' differ by 32 like a case pair but are not
    // letters.
    const Case cases[] = {
        {"4.0 capital A with diaeresis found by the small one", "\u00C4rger im B\u00FCro",
         "\u00E4rger", true},
        {"4.1 ascii needle in any case", "Welcome to GitHub", "  github ", true},
        {"4.2 inner spaces are part of the needle", "foo  bar", "foo bar", false},
        {"4.3 words in another order", "bar foo", "foo bar", false},
        {"4.4 dotted capital I holds an i", "\u0130stanbul", "istanbul", false},
        {"4.5 ... and an i followed by U+0307", "\u0130stanbul", "i\u0307stanbul", true},
        {"4.6 ... whose i is found alone", "\u0130", "i", true},
        {"4.7 Kelvin sign found by k", "273 \u212A", "273 k", true},
        {"4.8 final sigma needle finds a word end", "\u039F\u0394\u039F\u03A3 X",
         "\u03BF\u03B4\u03BF\u03C2", true},
        {"4.9 medial sigma does not match final", "\u039F\u0394\u039F\u03A3\u0391",
         "\u03BF\u03B4\u03BF\u03C2", false},
        {"4.10 non-ASCII needle never in an ASCII field", "strasse", "stra\u00DFe", false},
        {"4.11 needle longer than the field", "ab", "abc", false},
        {"4.12 match at the very end of a long field", "https://example.com/aaaaaaaaaaaaaaaaZ",
         "az", true},
        {"4.13 match at the very start", "Zaaaaaaaaaaaaaaaaaaaaaa", "za", true},
        {"4.14 punctuation is exact", "a@b", "a`b", false},
    };
    for (const Case& c : cases) {
        std::string scratch;
        EXPECT_EQ(folded_contains(c.field, make_search_needle(c.typed), scratch), c.found)
            << c.name;
        // The reference must agree as well, so each row also checks the table against the plain
        // definition.
        EXPECT_EQ(reference::contains(c.field, reference::needle(c.typed)), c.found) << c.name;
    }
}

}  // namespace
}  // namespace corvane
