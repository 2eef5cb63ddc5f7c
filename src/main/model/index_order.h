// Orders of index lists by precomputed per-row ranks, and the filtering of
// an ordered index list. Plain functions over index vectors: they know
// nothing of rows or tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

// Reorders `list` so that `rank[list[j]]` ascends (or descends), entries of
// equal rank keeping their relative order in both directions. Every entry
// of `list` must be a valid position in `rank`. Linear in the list's length
// for long lists (a radix sort); never compares anything but ranks.
// An entry whose rank is `always_last` comes after every other in both
// directions.
void stable_sort_by_rank(std::vector<std::size_t>& list, std::span<const std::uint32_t> rank,
                         bool descending, std::optional<std::uint32_t> always_last = std::nullopt);

// Dense ranks from an order: `sorted` holds every position 0..n-1 once,
// ascending by some key, and `same(a, b)` tells whether the rows at the
// neighbouring positions a and b have equal keys. Returns, for each row,
// the number of distinct keys below its own.
template <class Same>
std::vector<std::uint32_t> dense_ranks(std::span<const std::size_t> sorted, Same&& same) {
    std::vector<std::uint32_t> rank(sorted.size());
    std::uint32_t r = 0;
    for (std::size_t j = 0; j < sorted.size(); ++j) {
        if (j > 0 && !same(sorted[j - 1], sorted[j])) ++r;
        rank[sorted[j]] = r;
    }
    return rank;
}

}  // namespace corvane
