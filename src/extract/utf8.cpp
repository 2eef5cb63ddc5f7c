/*
 * Checks and repairs UTF-8 by walking the text one sequence at a time through sequence_length,
 * which accepts only well-formed lead and continuation byte ranges. is_valid_utf8 stops at the
 * first ill-formed sequence. to_lossy_utf8 replaces each maximal ill-formed prefix with one U+FFFD
 * and resumes right after it. path_display_text runs a path's native bytes through the lossy form.
 */
#include "extract/utf8.h"

#include <cstdint>
#include <cstring>

#include "platform/files.h"

namespace corvane {
namespace {

// Length of the well-formed sequence starting at s[i], or 0 together with the
// length of the maximal ill-formed prefix in `bad`.
std::size_t sequence_length(std::string_view s, std::size_t i, std::size_t& bad) {
    auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    std::uint8_t b0 = at(i);
    if (b0 < 0x80) return 1;
    std::size_t need;
    // lo and hi narrow only the second byte: E0 and F0 raise it to exclude overlong forms, ED caps
    // it to exclude surrogates, F4 caps it to stay at or below U+10FFFF.
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        need = 1;
    else if (b0 == 0xE0) {
        need = 2;
        lo = 0xA0;
    } else if (b0 >= 0xE1 && b0 <= 0xEC)
        need = 2;
    else if (b0 == 0xED) {
        need = 2;
        hi = 0x9F;
    } else if (b0 >= 0xEE && b0 <= 0xEF)
        need = 2;
    else if (b0 == 0xF0) {
        need = 3;
        lo = 0x90;
    } else if (b0 >= 0xF1 && b0 <= 0xF3)
        need = 3;
    else if (b0 == 0xF4) {
        need = 3;
        hi = 0x8F;
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t k = 1; k <= need; ++k) {
        // A sequence cut off by the end counts the bytes seen so far as ill-formed: "\xE2\x82" at
        // the end gives bad = 2, one U+FFFD.
        if (i + k >= s.size()) {
            bad = k;
            return 0;
        }
        std::uint8_t b = at(i + k);
        std::uint8_t l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        // E0 then 80 gives bad = 1: only the lead is replaced, and 80 is judged afresh.
        if (b < l || b > h) {
            bad = k;
            return 0;
        }
    }
    return need + 1;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        // Runs of ASCII, most of every URL, are checked eight bytes at a time.
        std::uint64_t word;
        if (i + sizeof word <= bytes.size()) {
            std::memcpy(&word, bytes.data() + i, sizeof word);
            // The mask keeps each byte's high bit; any set bit falls through to the byte-wise
            // path.
            if ((word & 0x8080808080808080ull) == 0) {
                i += sizeof word;
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t bad = 0;
        std::size_t n = sequence_length(bytes, i, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string to_lossy_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t bad = 0;
        std::size_t n = sequence_length(bytes, i, bad);
        if (n) {
            out.append(bytes.substr(i, n));
            i += n;
        } else {
            out.append("\xEF\xBF\xBD");
            // bad is at least 1 here, so the loop always advances.
            i += bad;
        }
    }
    return out;
}

std::string path_display_text(const std::filesystem::path& path) {
    return to_lossy_utf8(path_bytes(path));
}

}  // namespace corvane
