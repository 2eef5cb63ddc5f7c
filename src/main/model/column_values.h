// Column values tagged with the way they compare: what a sort key reads
// from a row and how two such values order.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "extract/datetime.h"
#include "main/text/text_fold.h"

namespace corvane {

// Column values tagged with their comparison kind. Times, optional times,
// unsigned numbers and flags are compared as themselves.
struct ExactText {
    std::string_view text;
};
struct FoldedText {
    std::string_view text;
};
// An optional time whose absence sorts after every present time in both
// directions (a bookmark without a readable date is no older and no newer
// than any other).
struct TimeOrLast {
    std::optional<UtcDateTime> time;
};

inline std::strong_ordering compare_values(ExactText a, ExactText b) {
    return a.text.compare(b.text) <=> 0;
}
inline std::strong_ordering compare_values(FoldedText a, FoldedText b) {
    return compare_folded(a.text, b.text);
}
inline std::strong_ordering compare_values(const UtcDateTime& a, const UtcDateTime& b) {
    // Date, then second of the day, then nanosecond: the stored UTC value,
    // never the local time shown.
    return a <=> b;
}
// An absent time comes before every present one.
inline std::strong_ordering compare_values(const std::optional<UtcDateTime>& a,
                                           const std::optional<UtcDateTime>& b) {
    return a <=> b;
}
inline std::strong_ordering compare_values(std::uint64_t a, std::uint64_t b) { return a <=> b; }
inline std::strong_ordering compare_values(bool a, bool b) { return a <=> b; }  // false first

// True when `a` comes before `b` in the given direction: the values' order,
// reversed when descending.
template <class Value>
bool sorts_before(const Value& a, const Value& b, bool descending) {
    const std::strong_ordering order = compare_values(a, b);
    return descending ? order > 0 : order < 0;
}
// Present times in the given direction, then every absent one.
inline bool sorts_before(const TimeOrLast& a, const TimeOrLast& b, bool descending) {
    if (!a.time || !b.time) return a.time.has_value() && !b.time.has_value();
    return descending ? *b.time < *a.time : *a.time < *b.time;
}

}  // namespace corvane
