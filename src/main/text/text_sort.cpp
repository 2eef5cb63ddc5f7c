#include "main/text/text_sort.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "main/text/ascii_swar.h"
#include "main/text/text_fold.h"

namespace corvane {
namespace {

// One entry being sorted: where its text is, and its key at the current
// depth. An ASCII text under folded order is read in place with its letters
// lower-cased on the fly (`fold_in_place`); any other folded text has been
// lower-cased into the arena once.
struct Entry {
    std::uint64_t chunk =
        0;                  // bytes [depth, depth + 8) of the text, first byte highest, zero-padded
    std::uint8_t rest = 0;  // bytes from depth on: 0..8, or 9 for "more than eight"
    bool fold_in_place = false;
    const char* data = nullptr;
    std::size_t size = 0;
    std::size_t index = 0;
};

void set_depth(Entry& e, std::size_t depth) {
    if (depth >= e.size) {
        e.chunk = 0;
        e.rest = 0;
        return;
    }
    const std::size_t left = e.size - depth;
    const std::uint64_t v = left >= 8 ? swar::load_first_high(e.data + depth)
                                      : swar::load_first_high(e.data + depth, left);
    e.chunk = e.fold_in_place ? swar::ascii_lower(v) : v;
    e.rest = left > 8 ? 9 : static_cast<std::uint8_t>(left);
}

// With the bytes before `depth` equal, (chunk, rest) orders two texts
// exactly as their bytes from `depth` on would: the zero padding of a text
// that ends is below every byte of one that goes on, and where the chunks
// agree the shorter remainder comes first. Only texts that both go on
// (rest 9) with equal chunks need the next eight bytes.
bool ascending(const Entry& a, const Entry& b) {
    return a.chunk != b.chunk ? a.chunk < b.chunk : a.rest < b.rest;
}

struct Range {
    std::size_t begin, end, depth;
};

// A most-significant-chunk-first sort: sort by the first eight bytes, then
// each run that is still tied by the next eight, and so on. Each text is
// read once per depth its run reaches, instead of once per comparison, and
// the comparisons themselves touch only the entries. Every step is a stable
// sort, so full ties keep their order in both directions.
// The entries come with their depth-0 keys set.
void sort_entries(std::vector<Entry>& entries, bool reversed) {
    std::vector<Range> work{{0, entries.size(), 0}};
    while (!work.empty()) {
        const Range r = work.back();
        work.pop_back();
        const auto first = entries.begin() + static_cast<std::ptrdiff_t>(r.begin);
        const auto last = entries.begin() + static_cast<std::ptrdiff_t>(r.end);
        if (r.depth > 0)
            for (auto it = first; it != last; ++it) set_depth(*it, r.depth);
        if (reversed)
            std::stable_sort(first, last,
                             [](const Entry& a, const Entry& b) { return ascending(b, a); });
        else
            std::stable_sort(first, last,
                             [](const Entry& a, const Entry& b) { return ascending(a, b); });
        for (std::size_t i = r.begin; i < r.end;) {
            std::size_t j = i + 1;
            while (j < r.end && entries[j].chunk == entries[i].chunk &&
                   entries[j].rest == entries[i].rest)
                ++j;
            if (j - i > 1 && entries[i].rest == 9) work.push_back({i, j, r.depth + 8});
            i = j;
        }
    }
}

}  // namespace

void stable_sort_by_text(std::vector<std::size_t>& list, std::span<const std::string_view> texts,
                         TextOrder order, bool descending) {
    if (list.size() < 2) return;
    std::vector<Entry> entries;
    entries.reserve(list.size());
    std::string arena;
    // Entries whose text went into the arena, with its offset there; they are
    // pointed at it once the arena has stopped growing.
    std::vector<std::pair<std::size_t, std::size_t>> in_arena;

    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string_view text = texts[i];
        Entry& e = entries.emplace_back();
        e.index = list[i];
        e.data = text.data();
        e.size = text.size();
        if (order == TextOrder::Folded) {
            if (is_ascii(text)) {
                e.fold_in_place = true;
            } else {
                const std::size_t at = arena.size();
                append_lower(arena, text);
                e.size = arena.size() - at;
                in_arena.emplace_back(i, at);
                continue;
            }
        }
        set_depth(e, 0);  // while the text is still in the cache
    }
    for (const auto& [i, at] : in_arena) {
        entries[i].data = arena.data() + at;
        set_depth(entries[i], 0);
    }

    sort_entries(entries, descending);
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = entries[i].index;
}

}  // namespace corvane
