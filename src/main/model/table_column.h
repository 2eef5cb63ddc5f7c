// How a table column is laid out and sorted, as data: the table view reads
// these lists, so a table's columns are described once, next to its rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "main/model/viewer_app.h"

namespace corvane {

enum class WidthKind : std::uint8_t {
    Exact,      // always `width` points; cannot be resized
    AtLeast,    // starts at `width`, can be dragged to any width of at least `min_width`
    Remainder,  // takes what the other columns leave
};

struct ColumnWidth {
    WidthKind kind = WidthKind::Remainder;
    float width = 0;      // exact or initial width, in points
    float min_width = 0;  // narrowest width a drag may reach

    friend bool operator==(const ColumnWidth&, const ColumnWidth&) = default;
};

constexpr ColumnWidth exact_width(float w) { return {WidthKind::Exact, w, w}; }
constexpr ColumnWidth initial_width(float w, float at_least) {
    return {WidthKind::AtLeast, w, at_least};
}
constexpr ColumnWidth remainder_width() { return {WidthKind::Remainder, 0, 0}; }

struct TableColumn {
    std::string_view label;  // the header text, upper case
    ColumnWidth width;
    std::optional<SortKey> sort_key;  // none: the header cannot be clicked
};

}  // namespace corvane
