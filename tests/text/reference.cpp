#include "text/reference.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>

namespace corvane::reference {

std::string lower(std::string_view text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    s.toLower(icu::Locale::getRoot());
    std::string out;
    s.toUTF8String(out);
    return out;
}

std::string trim(std::string_view text) {
    const icu::UnicodeString s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::vector<UChar32> cps;
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) cps.push_back(s.char32At(i));
    std::size_t begin = 0, end = cps.size();
    while (begin < end && u_hasBinaryProperty(cps[begin], UCHAR_WHITE_SPACE)) ++begin;
    while (end > begin && u_hasBinaryProperty(cps[end - 1], UCHAR_WHITE_SPACE)) --end;
    icu::UnicodeString kept;
    for (std::size_t i = begin; i < end; ++i) kept.append(cps[i]);
    std::string out;
    kept.toUTF8String(out);
    return out;
}

std::string needle(std::string_view typed) { return lower(trim(typed)); }

bool contains(std::string_view field, const std::string& needle) {
    return lower(field).find(needle) != std::string::npos;
}

int compare_folded(std::string_view a, std::string_view b) {
    const int c = lower(a).compare(lower(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kPieces[] = {
    "a",          "b",      "k",      "s",      "i",      "z",    "A", "B", "K", "S", "I",
    "Z",          "ab",     "AB",     "Ab",     "0",      "/",    ".", "-", "@", "[", "`",
    "\u0130",  // capital I with dot above: lower-cases to "i" + U+0307
    "\u0131",  // dotless i
    "\u212A",  // Kelvin sign: lower-cases to "k"
    "\u03A3",  // capital sigma: final or medial small sigma by context
    "\u03C3",     "\u03C2", "\u0391", "\u0301", "\u0307",  // combining marks (case-ignorable)
    "\u00C4",     "\u00E4", "\u00DF", "\u1E9E",
    "\u01C5",      // titlecase Dz with caron
    "\u13A0",      // Cherokee, whose lower case lies far away
    "\U00010400",  // Deseret capital, four bytes
    "\u00A0",     "\u3000", "\u2028", " ",      "\t",     "\0"sv,
};

constexpr std::string_view kIllFormed[] = {
    "\xFF", "\x80", "\xE2\x84", "\xED\xA0\x80", "\xC0\xAF", "\xF0\x9F", "\xC4",
};

}  // namespace

std::string random_text(std::mt19937& rng, int max_pieces, bool ill_formed) {
    std::uniform_int_distribution<int> count(0, max_pieces);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<std::size_t> pick_bad(0, std::size(kIllFormed) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string out;
    for (int n = count(rng); n > 0; --n) {
        if (ill_formed && percent(rng) < 5) {
            out += kIllFormed[pick_bad(rng)];
            continue;
        }
        out += kPieces[pick(rng)];
    }
    return out;
}

std::string random_case(std::mt19937& rng, std::string_view text) {
    // Upper-case the whole text or leave it, code point by code point.
    const icu::UnicodeString s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::bernoulli_distribution flip(0.5);
    icu::UnicodeString out;
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
        icu::UnicodeString one(s.char32At(i));
        if (flip(rng)) one.toUpper(icu::Locale::getRoot());
        out.append(one);
    }
    std::string utf8;
    out.toUTF8String(utf8);
    return utf8;
}

UtcDateTime random_time(std::mt19937& rng) {
    std::uniform_int_distribution<std::int64_t> seconds(1717200000, 1717200000 + 3 * 86400);
    std::uniform_int_distribution<int> nanos(0, 2);
    std::uniform_int_distribution<int> coarse(0, 3);
    // Round most times to a few values so that equal keys are common.
    std::int64_t s = seconds(rng);
    if (coarse(rng) != 0) s -= s % 43200;
    return utc_from_unix(s, static_cast<std::uint32_t>(nanos(rng)));
}

}  // namespace corvane::reference

namespace {

// Every test runs with a Turkish default locale: a lowering that used the
// default locale instead of the root one would turn I into dotless i and be
// caught by the comparisons with the reference.
class TurkishDefaultLocale : public ::testing::Environment {
  public:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
        ASSERT_TRUE(U_SUCCESS(status));
    }
};

[[maybe_unused]] ::testing::Environment* const kLocale =
    ::testing::AddGlobalTestEnvironment(new TurkishDefaultLocale);

}  // namespace
