// Stable sorting of an index list by one text per entry, as exact text
// (byte-wise, the shorter first where one is a prefix of the other) or as
// folded text (the same on the lower-cased texts of text_fold.h).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace corvane {

enum class TextOrder : unsigned char { Exact, Folded };

// Reorders `list` so that its texts ascend (or descend), entries with equal
// texts keeping their relative order in both directions. `texts[i]` is the
// text of `list[i]`; both have the same length. Each text is lower-cased at
// most once per call.
void stable_sort_by_text(std::vector<std::size_t>& list, std::span<const std::string_view> texts,
                         TextOrder order, bool descending);

}  // namespace corvane
