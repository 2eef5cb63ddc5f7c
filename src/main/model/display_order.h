// What one table keeps between sorts so that neither a keystroke nor a
// header click has to compare texts again: per sort key, each row's rank
// under that key (computed on the first sort by that key), and all rows'
// indices in display order for the last sort state. Both belong to one row
// list, recognised by its buffer and length; any other list (rows arrived,
// a new scan) drops them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane {

inline constexpr std::size_t SORT_KEY_COUNT = 25;

struct TableOrder {
    const void* rows_data = nullptr;
    std::size_t rows_size = 0;
    // ranks[k]: each row's dense rank under sort key k; empty until a sort
    // by k needs it (a table of no rows never needs one).
    std::array<std::vector<std::uint32_t>, SORT_KEY_COUNT> ranks;
    // Every row's index, stable-sorted by the sort key `order_key` in the
    // direction `order_descending`: ties in row order. Meaningless while
    // `has_order` is false.
    bool has_order = false;
    std::uint8_t order_key = 0;
    bool order_descending = false;
    std::vector<std::size_t> order;
};

}  // namespace corvane
