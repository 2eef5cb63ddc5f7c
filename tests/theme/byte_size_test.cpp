/*
 * Checks `format_byte_size` on a table of byte counts, including unit boundaries and the largest
 * 64-bit value.
 */
#include "theme/byte_size.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(FormatByteSize, Table) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    // The unit follows the raw count: 1048575 is below 1048576, so it stays in KB. It prints as
    // 1024.0 because 1048575 / 1024 = 1023.999 rounds up.
    const Case cases[] = {
        {0, "0 B"},
        {1, "1 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048575, "1024.0 KB"},  // rounds up but stays in KB
        {1048576, "1.0 MB"},
        {1073741823, "1024.0 MB"},
        {1073741824, "1.00 GB"},
        {5368709120, "5.00 GB"},
        {UINT64_MAX, "17179869184.00 GB"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_byte_size(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace corvane
