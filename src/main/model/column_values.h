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

}  // namespace corvane
