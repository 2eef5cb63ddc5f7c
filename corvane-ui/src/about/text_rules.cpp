/*
 * Decodes UTF-8 one sequence at a time under the strict well-formedness table. sequence_length
 * measures a sequence, or the ill-formed bytes to skip. decode turns a measured sequence into its
 * code point, and for_each_character drives both over a whole string, giving U+FFFD for each
 * ill-formed part. The public functions build on these helpers to validate, to copy lossily, to
 * blank out control and line-breaking characters, or to trim White_Space at both ends. Trimming
 * the end walks back with length_before and then measures forward again.
 */
#include "about/text_rules.h"

#include <cstdint>

namespace corvane::kit_text {
namespace {

// Length of the well-formed sequence at the start of `s`, or 0 with `bad`
// set to the length of the maximal ill-formed subpart to replace.
std::size_t sequence_length(std::string_view s, std::size_t& bad) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(0);
    // Lead bytes 80 to C1 and F5 to FF reach the final else with this 1, so each such byte becomes
    // its own U+FFFD.
    bad = 1;
    if (b0 < 0x80) return 1;
    std::size_t need;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 3;
        // A second byte below A0 after E0 would make an overlong form, and one above 9F after ED a
        // surrogate; F0 and F4 below likewise keep out overlong four-byte forms and values above
        // U+10FFFF.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < need; ++i) {
        if (i >= s.size()) {
            // A truncated sequence is one ill-formed part: E2 82 at the end needs 3 bytes, stops
            // at i = 2, and both bytes become a single U+FFFD.
            bad = i;
            return 0;
        }
        unsigned char b = byte(i);
        unsigned char l = i == 1 ? lo : 0x80, h = i == 1 ? hi : 0xBF;
        if (b < l || b > h) {
            // The offending byte is not consumed: for E0 80, bad is 1, so E0 becomes one U+FFFD
            // and 80 is then read as a lead byte and becomes a second one.
            bad = i;
            return 0;
        }
    }
    return need;
}

// Expects len from sequence_length; C3 A9 gives (03 << 6) | 29 = E9.
std::uint32_t decode(std::string_view s, std::size_t len) {
    auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i]));
    };
    switch (len) {
        case 1:
            return b(0);
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        default:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) |
                   (b(3) & 0x3F);
    }
}

bool is_white_space(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Length of the sequence that ends at `end` (exclusive) in valid UTF-8.
std::size_t length_before(std::string_view s, std::size_t end) {
    // Stops at index 0 even on a continuation byte, so on input that is not valid UTF-8 the length
    // need not match a real sequence; trim_white_space measures it again with sequence_length.
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    return end - start;
}

// Calls `each` with every character of `bytes` in order, as its bytes and
// code point; each ill-formed subpart comes as U+FFFD.
template <class Each>
void for_each_character(std::string_view bytes, Each each) {
    std::size_t bad = 0;
    while (!bytes.empty()) {
        std::size_t n = sequence_length(bytes, bad);
        if (n > 0) {
            each(bytes.substr(0, n), decode(bytes, n));
            bytes.remove_prefix(n);
        } else {
            each(std::string_view("\xEF\xBF\xBD"), 0xFFFDu);
            // bad is at least 1, so every pass consumes input and the loop ends.
            bytes.remove_prefix(bad);
        }
    }
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    std::size_t bad = 0;
    while (!bytes.empty()) {
        std::size_t n = sequence_length(bytes, bad);
        if (n == 0) return false;
        bytes.remove_prefix(n);
    }
    return true;
}

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for_each_character(bytes,
                       [&](std::string_view character, std::uint32_t) { out.append(character); });
    return out;
}

std::string one_line_text(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for_each_character(bytes, [&](std::string_view character, std::uint32_t c) {
        // The test is on the code point, so C1 controls encoded as C2 80 to C2 9F are blanked,
        // while a lone 85 byte is ill-formed, arrives as U+FFFD and is kept; tab and CR become
        // blanks too.
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
        if (control)
            out += ' ';
        else
            out.append(character);
    });
    return out;
}

std::string_view trim_white_space(std::string_view text) {
    std::size_t bad = 0;
    while (!text.empty()) {
        std::size_t n = sequence_length(text, bad);
        // An ill-formed sequence stops the trim like any character that is not white space.
        if (n == 0 || !is_white_space(decode(text, n))) break;
        text.remove_prefix(n);
    }
    while (!text.empty()) {
        std::size_t n = length_before(text, text.size());
        std::string_view last = text.substr(text.size() - n);
        std::size_t last_bad = 0;
        // A suffix that is not one whole sequence of length n ends the trim, so stray continuation
        // bytes at the end stay in place.
        if (sequence_length(last, last_bad) != n || !is_white_space(decode(last, n))) break;
        text.remove_suffix(n);
    }
    return text;
}

}  // namespace corvane::kit_text
