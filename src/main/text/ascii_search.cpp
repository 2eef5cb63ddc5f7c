#include "main/text/ascii_search.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define CORVANE_HAVE_SSE2 1
#endif

#include "main/text/ascii_swar.h"

namespace corvane {
namespace {

constexpr bool is_lower_letter(unsigned char c) { return c >= 'a' && c <= 'z'; }

// Whether the next `n` bytes of `hay`, ASCII-lower-cased, equal `lower`.
bool equals_ascii_folded(const char* hay, const char* lower, std::size_t n) {
    for (std::size_t i = 0; i < n; i += 8) {
        const std::size_t m = std::min<std::size_t>(8, n - i);
        if (swar::ascii_lower(swar::load_first_low(hay + i, m)) !=
            swar::load_first_low(lower + i, m))
            return false;
    }
    return true;
}

// A block tests kWidth start positions at once by the needle's first and
// last byte. OR-ing 0x20 into a byte gives a lower-case letter exactly when
// the byte is that letter in either case, so a letter at either end is
// matched in both cases and any other byte exactly; the bytes between are
// then compared one candidate at a time. `hits` also ORs the block's bytes
// into `seen`, which tells whether any was non-ASCII.

struct SwarBlock {
    static constexpr std::size_t kWidth = 8;
    std::uint64_t first_case, last_case, first_all, last_all;
    std::uint64_t seen = 0;

    explicit SwarBlock(std::string_view needle) {
        const auto first = static_cast<unsigned char>(needle.front());
        const auto last = static_cast<unsigned char>(needle.back());
        first_case = is_lower_letter(first) ? 0x20 * swar::kOnes : 0;
        last_case = is_lower_letter(last) ? 0x20 * swar::kOnes : 0;
        first_all = first * swar::kOnes;
        last_all = last * swar::kOnes;
    }
    // One bit per start position, at bit 8k + 7 for position k.
    std::uint64_t hits(const char* at, std::size_t n) {
        const std::uint64_t raw = swar::load_first_low(at);
        seen |= raw;
        const std::uint64_t b = swar::load_first_low(at + n - 1);
        return swar::zero_bytes((raw | first_case) ^ first_all) &
               swar::zero_bytes((b | last_case) ^ last_all);
    }
    static std::size_t position(std::uint64_t bits) {
        return static_cast<std::size_t>(std::countr_zero(bits)) / 8;
    }
    static std::uint64_t positions_below(std::size_t count) {
        return count >= 8 ? swar::kHigh : swar::kHigh & ((std::uint64_t{1} << (8 * count)) - 1);
    }
    bool saw_non_ascii() const { return (seen & swar::kHigh) != 0; }
};

#ifdef CORVANE_HAVE_SSE2
struct Sse2Block {
    static constexpr std::size_t kWidth = 16;
    __m128i first_case, last_case, first_all, last_all;
    __m128i seen = _mm_setzero_si128();

    explicit Sse2Block(std::string_view needle) {
        const auto first = static_cast<unsigned char>(needle.front());
        const auto last = static_cast<unsigned char>(needle.back());
        first_case = _mm_set1_epi8(is_lower_letter(first) ? 0x20 : 0);
        last_case = _mm_set1_epi8(is_lower_letter(last) ? 0x20 : 0);
        first_all = _mm_set1_epi8(static_cast<char>(first));
        last_all = _mm_set1_epi8(static_cast<char>(last));
    }
    // One bit per start position, bit k for position k.
    std::uint64_t hits(const char* at, std::size_t n) {
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        seen = _mm_or_si128(seen, raw);
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + n - 1));
        const __m128i eq = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(raw, first_case), first_all),
                                         _mm_cmpeq_epi8(_mm_or_si128(b, last_case), last_all));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(eq));
    }
    static std::size_t position(std::uint64_t bits) {
        return static_cast<std::size_t>(std::countr_zero(bits));
    }
    static std::uint64_t positions_below(std::size_t count) {
        return count >= 16 ? 0xFFFF : (std::uint64_t{1} << count) - 1;
    }
    bool saw_non_ascii() const { return _mm_movemask_epi8(seen) != 0; }
};
#endif

// Short fields are copied into a zero-padded buffer of this size, so that a
// block never reads past the field's end.
constexpr std::size_t kPadded = 64;

template <class Block>
AsciiSearch find_with(std::string_view hay, std::string_view needle) {
    constexpr std::size_t W = Block::kWidth;
    const std::size_t n = needle.size();
    const std::size_t h = hay.size();  // n >= 1 and n <= h here
    const std::size_t middle = n > 2 ? n - 2 : 0;
    Block block(needle);
    auto any_match = [&](const char* base, std::uint64_t hits) {
        for (; hits != 0; hits &= hits - 1)
            if (equals_ascii_folded(base + Block::position(hits) + 1, needle.data() + 1, middle))
                return true;
        return false;
    };

    std::size_t covered = 0;  // hay[0, covered) has passed through `block.seen`
    if (h + 1 >= n + W) {
        std::size_t i = 0;
        for (; i + n + W <= h + 1; i += W)
            if (any_match(hay.data() + i, block.hits(hay.data() + i, n))) return {true, false};
        covered = i;
        if (i + n <= h) {
            // The last start positions: one block ending at the field's end,
            // overlapping positions already tested.
            const std::size_t k = h + 1 - n - W;
            if (any_match(hay.data() + k, block.hits(hay.data() + k, n))) return {true, false};
            covered = k + W;
        }
    } else if (n + W <= kPadded + 1) {
        char padded[kPadded] = {};
        std::memcpy(padded, hay.data(), h);
        if (any_match(padded, block.hits(padded, n) & Block::positions_below(h - n + 1)))
            return {true, false};
        covered = std::min(h, W);
    } else {
        for (std::size_t i = 0; i + n <= h; ++i)
            if (equals_ascii_folded(hay.data() + i, needle.data(), n)) return {true, false};
    }
    const bool non_ascii =
        block.saw_non_ascii() || !swar::is_ascii(hay.data() + covered, h - covered);
    return {false, non_ascii};
}

// The cases that need no scan for the needle.
template <class Block>
AsciiSearch guarded(std::string_view hay, std::string_view needle) {
    if (needle.empty()) return {true, false};
    if (needle.size() > hay.size()) return {false, !swar::is_ascii(hay.data(), hay.size())};
    return find_with<Block>(hay, needle);
}

}  // namespace

namespace detail {
AsciiSearch find_ascii_folded_portable(std::string_view hay, std::string_view needle) {
    return guarded<SwarBlock>(hay, needle);
}
}  // namespace detail

AsciiSearch find_ascii_folded(std::string_view hay, std::string_view needle) {
#ifdef CORVANE_HAVE_SSE2
    return guarded<Sse2Block>(hay, needle);
#else
    return guarded<SwarBlock>(hay, needle);
#endif
}

}  // namespace corvane
