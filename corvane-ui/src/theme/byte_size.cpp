/*
 * Picks the largest binary unit the count reaches, then formats the scaled value.
 */
#include "theme/byte_size.h"

#include <fmt/format.h>

namespace corvane {

std::string format_byte_size(std::uint64_t bytes) {
    constexpr std::uint64_t KB = 1024, MB = KB * 1024, GB = MB * 1024;
    const double v = static_cast<double>(bytes);
    if (bytes < KB) return fmt::format("{} B", v);
    // 1536 bytes gives 1.5 KB.
    if (bytes < MB) return fmt::format("{:.1f} KB", v / KB);
    if (bytes < GB) return fmt::format("{:.1f} MB", v / MB);
    return fmt::format("{:.2f} GB", v / GB);
}

}  // namespace corvane
