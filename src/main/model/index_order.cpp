#include "main/model/index_order.h"

#include <algorithm>
#include <array>

namespace corvane {
namespace {

struct Keyed {
    std::uint32_t key;
    std::size_t index;
};

// One stable counting pass by the 16-bit digit at `shift`.
void counting_pass(std::vector<Keyed>& from, std::vector<Keyed>& to, unsigned shift) {
    std::vector<std::size_t> count(std::size_t{1} << 16, 0);
    for (const Keyed& k : from) ++count[(k.key >> shift) & 0xFFFF];
    std::size_t at = 0;
    for (std::size_t& c : count) {
        const std::size_t n = c;
        c = at;
        at += n;
    }
    for (const Keyed& k : from) to[count[(k.key >> shift) & 0xFFFF]++] = k;
    from.swap(to);
}

}  // namespace

void stable_sort_by_rank(std::vector<std::size_t>& list, std::span<const std::uint32_t> rank,
                         bool descending, std::optional<std::uint32_t> always_last) {
    if (list.size() < 2) return;
    if (descending && always_last) {
        // Descending by (top - rank), the pinned rank above all of those.
        std::uint32_t top = 0;
        for (std::size_t i : list) top = std::max(top, rank[i]);
        std::vector<std::uint32_t> key(rank.size());
        for (std::size_t i : list) key[i] = rank[i] == *always_last ? top + 1 : top - rank[i];
        stable_sort_by_rank(list, key, false);
        return;
    }
    // Short lists: the bucket counts would cost more than the sort.
    if (list.size() < 2048) {
        if (descending)
            std::stable_sort(list.begin(), list.end(),
                             [&](std::size_t a, std::size_t b) { return rank[a] > rank[b]; });
        else
            std::stable_sort(list.begin(), list.end(),
                             [&](std::size_t a, std::size_t b) { return rank[a] < rank[b]; });
        return;
    }
    std::uint32_t top = 0;
    for (std::size_t i : list) top = std::max(top, rank[i]);
    // Descending is ascending by (top - rank): ties keep their order.
    std::vector<Keyed> keyed(list.size()), scratch(list.size());
    for (std::size_t j = 0; j < list.size(); ++j) {
        const std::uint32_t r = rank[list[j]];
        keyed[j] = {descending ? top - r : r, list[j]};
    }
    counting_pass(keyed, scratch, 0);
    if (top >> 16) counting_pass(keyed, scratch, 16);
    for (std::size_t j = 0; j < list.size(); ++j) list[j] = keyed[j].index;
}

}  // namespace corvane
