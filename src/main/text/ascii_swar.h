// Eight-bytes-at-a-time helpers for the ASCII fast paths of text folding,
// searching and sorting. Every helper treats its bytes as raw octets, so
// UTF-8 lead and trail bytes pass through untouched.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace corvane::swar {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHigh = 0x8080808080808080ULL;

// Up to eight bytes from `p` with byte k in bits 8k..8k+7 (the order in
// which std::countr_zero finds the first byte); missing bytes are zero.
inline std::uint64_t load_first_low(const char* p, std::size_t n = 8) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, std::min<std::size_t>(n, 8));
    if constexpr (std::endian::native == std::endian::big) v = std::byteswap(v);
    return v;
}

// Up to eight bytes from `p` with byte 0 most significant, so that numeric
// order of two loads is the byte-wise order of the texts; missing bytes are
// zero.
inline std::uint64_t load_first_high(const char* p, std::size_t n = 8) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, std::min<std::size_t>(n, 8));
    if constexpr (std::endian::native == std::endian::little) v = std::byteswap(v);
    return v;
}

// High bit set in exactly the bytes of `x` that are zero.
inline constexpr std::uint64_t zero_bytes(std::uint64_t x) {
    return ~(((x & ~kHigh) + ~kHigh) | x | ~kHigh);
}

// `x` with each byte 'A'..'Z' turned into 'a'..'z'; every other byte
// (bytes of 0x80 and above included) unchanged.
inline constexpr std::uint64_t ascii_lower(std::uint64_t x) {
    const std::uint64_t low7 = x & ~kHigh;
    const std::uint64_t ge_a = low7 + (0x80 - 'A') * kOnes;      // high bit: byte >= 'A'
    const std::uint64_t gt_z = low7 + (0x80 - 'Z' - 1) * kOnes;  // high bit: byte > 'Z'
    return x | (((ge_a ^ gt_z) & ~x & kHigh) >> 2);
}

inline bool is_ascii(const char* p, std::size_t n) {
    std::uint64_t acc = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) acc |= load_first_low(p + i);
    if (i < n) acc |= load_first_low(p + i, n - i);
    return (acc & kHigh) == 0;
}

}  // namespace corvane::swar
