// Byte counts as short texts for the downloads table.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// "{} B" below 1,024; "{:.1} KB" below 1,048,576; "{:.1} MB" below
// 1,073,741,824; "{:.2} GB" from there (1,048,575 gives "1024.0 KB").
std::string format_byte_size(std::uint64_t bytes);

}  // namespace corvane
