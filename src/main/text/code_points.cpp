/*
 * Keeps a bitset of the non-ASCII code points seen in UTF-8 texts, one bit per code point, and
 * lists each first sighting in `fresh`. note_code_points skips ASCII and sets bits for decoded
 * sequences; take_fresh_code_points empties the list but leaves the bits.
 */
#include "main/text/code_points.h"

#include <cstring>

namespace corvane {
namespace {

constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

// The code point starting at text[i] and its length in bytes; length 1 and
// no code point (0) for a byte that does not begin a well-formed sequence.
struct Decoded {
    char32_t cp;
    std::size_t length;
};

Decoded decode(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    std::size_t length = 0;
    char32_t cp = 0, least = 0;
    // Lead bytes 0xC0, 0xC1, 0xF5 and above, and lone continuation bytes, take the else branch;
    // `least` lets the check below reject overlong forms.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        length = 2, cp = b0 & 0x1F, least = 0x80;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        length = 3, cp = b0 & 0x0F, least = 0x800;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        length = 4, cp = b0 & 0x07, least = 0x10000;
    else
        return {0, 1};
    if (i + length > text.size()) return {0, 1};
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return {0, 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < least || cp > LAST_CODE_POINT || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 1};
    return {cp, length};
}

bool ascii_word(std::string_view text, std::size_t i) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

}  // namespace

bool has_code_point(const CodePointSet& set, char32_t cp) {
    // E.g. 0x4E2D (20013) is bit 45 of word 312; a word past the vector's end means unseen.
    const std::size_t word = cp / 64;
    return word < set.seen.size() && (set.seen[word] >> (cp % 64) & 1) != 0;
}

void note_code_points(CodePointSet& set, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 8 <= text.size() && ascii_word(text, i)) {
            i += 8;
            continue;
        }
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const Decoded d = decode(text, i);
        i += d.length;
        // A byte that fails to decode is skipped on its own; a repeat is never listed twice.
        if (d.cp == 0 || has_code_point(set, d.cp)) continue;
        const std::size_t word = d.cp / 64;
        // Grows only up to the highest code point noted.
        if (word >= set.seen.size()) set.seen.resize(word + 1, 0);
        set.seen[word] |= std::uint64_t{1} << (d.cp % 64);
        set.fresh.push_back(d.cp);
    }
}

std::vector<char32_t> take_fresh_code_points(CodePointSet& set) {
    std::vector<char32_t> out;
    // Swapping hands the list over and leaves `fresh` empty.
    out.swap(set.fresh);
    return out;
}

}  // namespace corvane
