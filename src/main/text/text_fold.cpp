/*
 * Lower-cases, trims and compares texts, in eight-byte steps when every byte is ASCII and through
 * ICU case mapping otherwise. append_lower is the core: to_lower wraps it, and compare_folded uses
 * it only when a text has a non-ASCII byte. Valid UTF-8 is lowered straight to UTF-8; an
 * ill-formed text, or one whose mapping fails, goes through a UTF-16 string instead.
 */
#include "main/text/text_fold.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "main/text/ascii_swar.h"

namespace corvane {
namespace {

// ICU's own notion of well-formed UTF-8, so that the two lowering routes
// below agree on which texts each may take.
bool is_valid_utf8(std::string_view text) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto n = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < n;) {
        UChar32 c;
        // U8_NEXT moves i past one character and gives a negative c for an ill-formed sequence.
        U8_NEXT(s, i, n, c);
        if (c < 0) return false;
    }
    return true;
}

void append_ascii_lower(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* dst = out.data() + start;
    std::size_t i = 0;
    // Whole eight-byte words are lowered together; load_first_low puts byte 0 low, so on
    // big-endian hosts the word is swapped back before it is stored.
    for (; i + 8 <= text.size(); i += 8) {
        const std::uint64_t v = swar::ascii_lower(swar::load_first_low(text.data() + i));
        std::uint64_t native = v;
        if constexpr (std::endian::native == std::endian::big) native = std::byteswap(v);
        std::memcpy(dst + i, &native, 8);
    }
    // The last 0 to 7 bytes, e.g. 3 of an 11-byte text, are lowered one at a time.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        dst[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    }
}

}  // namespace

bool is_ascii(std::string_view text) { return swar::is_ascii(text.data(), text.size()); }

void append_lower(std::string& out, std::string_view text) {
    if (is_ascii(text)) {
        append_ascii_lower(out, text);
        return;
    }
    // ICU takes 32-bit lengths. SQLite values stay below that, but a JSON
    // value may not: such a text is lowered in pieces cut at character starts.
    constexpr std::size_t kMaxPiece = std::size_t{1} << 30;
    if (text.size() > kMaxPiece) {
        while (!text.empty()) {
            // A cut that lands on a continuation byte (10xxxxxx) moves forward to the next
            // character start, so no piece splits a sequence.
            std::size_t n = std::min(kMaxPiece, text.size());
            while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
            append_lower(out, text.substr(0, n));
            text.remove_prefix(n);
        }
        return;
    }
    const icu::StringPiece piece(text.data(), static_cast<std::int32_t>(text.size()));
    icu::StringByteSink<std::string> sink(&out);
    if (is_valid_utf8(text)) {
        // "" is the root locale: no Turkish or Lithuanian rules, whatever
        // the process's default locale is.
        const std::size_t start = out.size();
        UErrorCode status = U_ZERO_ERROR;
        icu::CaseMap::utf8ToLower("", 0, piece, sink, nullptr, status);
        if (U_SUCCESS(status)) return;
        // On failure the partial output is dropped before the UTF-16 route writes it again.
        out.resize(start);
    }
    // fromUTF8 reads ill-formed bytes as U+FFFD, so this route accepts any text.
    icu::UnicodeString wide = icu::UnicodeString::fromUTF8(piece);
    wide.toLower(icu::Locale::getRoot());
    wide.toUTF8(sink);
}

std::string to_lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_lower(out, text);
    return out;
}

std::string_view trim_white_space(std::string_view text) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    std::int32_t begin = 0;
    std::int32_t end = static_cast<std::int32_t>(text.size());
    while (begin < end) {
        std::int32_t next = begin;
        UChar32 c;
        U8_NEXT(s, next, end, c);
        // A negative c (an ill-formed byte) stops the trim, as a non-white-space character would.
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        begin = next;
    }
    while (end > begin) {
        std::int32_t prev = end;
        UChar32 c;
        U8_PREV(s, begin, prev, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = prev;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

std::strong_ordering compare_folded(std::string_view a, std::string_view b) {
    if (is_ascii(a) && is_ascii(b)) {
        const std::size_t n = std::min(a.size(), b.size());
        // load_first_high puts the first byte highest, so the lowered words order byte-wise; e.g.
        // "Ab" and "ac" differ first at 'b' < 'c'.
        for (std::size_t i = 0; i < n; i += 8) {
            const std::size_t m = std::min<std::size_t>(8, n - i);
            const std::uint64_t x = swar::ascii_lower(swar::load_first_high(a.data() + i, m));
            const std::uint64_t y = swar::ascii_lower(swar::load_first_high(b.data() + i, m));
            if (x != y) return x <=> y;
        }
        // The texts agree over the shorter length, so the shorter one orders first.
        return a.size() <=> b.size();
    }
    // Lower-casing can change a text's length, so non-ASCII texts are compared in their full
    // lowered forms.
    const std::string la = to_lower(a);
    const std::string lb = to_lower(b);
    return std::string_view(la).compare(lb) <=> 0;
}

}  // namespace corvane
