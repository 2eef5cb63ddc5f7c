#include "main/tables/table_layout.h"

#include <algorithm>

namespace corvane {

float table_height(float available, std::size_t rows, float pitch) {
    const float all_rows = static_cast<float>(rows) * pitch;
    const float body = std::max(MIN_BODY_HEIGHT, std::min(all_rows, available - HEADER_HEIGHT));
    return HEADER_HEIGHT + body;
}

WidthFix enforce_min_width(const ColumnWidth& rule, float current) {
    if (rule.kind != WidthKind::AtLeast || current <= 0 || current >= rule.min_width) return {};
    return {true, rule.min_width};
}

}  // namespace corvane
