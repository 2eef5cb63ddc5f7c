// Appending one profile's rows to the window's lists.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace corvane {

// Moves every row of `from` to the end of `to`, in order, and leaves `from`
// empty with its buffer freed. Into an empty list the buffer itself moves,
// so no second copy of the rows ever exists. Otherwise `to` grows once, to
// room for both lists and at least half again its size (so many small
// profiles still append in linear time), and `from`'s buffer is freed at
// once rather than when its owner ends.
template <class Row>
void append_rows(std::vector<Row>& to, std::vector<Row>& from) {
    if (to.empty()) {
        to = std::move(from);
    } else {
        const std::size_t needed = to.size() + from.size();
        if (needed > to.capacity()) to.reserve(std::max(needed, to.size() + to.size() / 2));
        to.insert(to.end(), std::make_move_iterator(from.begin()),
                  std::make_move_iterator(from.end()));
    }
    std::vector<Row>().swap(from);
}

}  // namespace corvane
