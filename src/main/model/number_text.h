// Number texts shared by the tab buttons, the counts row, the VISITS cells
// and the scan summary.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// `count` in decimal with "," between groups of three digits.
std::string format_thousands(std::uint64_t count);

}  // namespace corvane
