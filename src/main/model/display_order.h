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
#include <optional>
#include <vector>

namespace corvane {

// The most columns a table has.
inline constexpr std::size_t MAX_TABLE_COLUMNS = 16;

struct TableOrder {
    const void* rows_data = nullptr;
    std::size_t rows_size = 0;
    // ranks[c]: each row's dense rank under the table's column c; empty
    // until a sort by c needs it (a table of no rows never needs one).
    std::array<std::vector<std::uint32_t>, MAX_TABLE_COLUMNS> ranks;
    // last[c]: the rank under column c that sorts last in both directions
    // (an absent time of a column whose absence sorts last), if any.
    std::array<std::optional<std::uint32_t>, MAX_TABLE_COLUMNS> last;
    // Every row's index, stable-sorted by the sort key `order_key` (its
    // table in the high byte, its column in the low one) in the direction
    // `order_descending`: ties in row order. Meaningless while `has_order`
    // is false.
    bool has_order = false;
    std::uint16_t order_key = 0;
    bool order_descending = false;
    std::vector<std::size_t> order;
};

}  // namespace corvane
