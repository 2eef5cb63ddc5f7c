// Appending a profile's rows to the window's lists.
#include "main/model/append_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// Each text is 40 letters plus its number, so the strings are distinct, ordered, and longer than
// the common small-string buffers.
std::vector<std::string> texts(int first, int count) {
    std::vector<std::string> out;
    for (int i = first; i < first + count; ++i)
        out.push_back(std::string(40, 'a') + std::to_string(i));
    return out;
}

// After the call, the list's storage is the incoming vector's old buffer, which shows the rows
// were moved rather than copied. Incoming is left empty with no capacity.
TEST(AppendRows, IntoAnEmptyListTheBufferMovesAndNothingIsCopied) {
    std::vector<std::string> list;
    std::vector<std::string> incoming = texts(0, 100);
    const std::string* buffer = incoming.data();
    append_rows(list, incoming);
    EXPECT_EQ(list, texts(0, 100));
    EXPECT_EQ(list.data(), buffer);
    EXPECT_TRUE(incoming.empty());
    EXPECT_EQ(incoming.capacity(), 0u);
}

TEST(AppendRows, KeepsOrderFreesTheIncomingBufferAndGrowsGeometrically) {
    std::vector<std::string> list;
    std::vector<std::string> want;
    std::size_t regrowths = 0;
    for (int profile = 0; profile < 200; ++profile) {
        std::vector<std::string> incoming = texts(profile * 3, 3);
        want.insert(want.end(), incoming.begin(), incoming.end());
        const std::size_t capacity = list.capacity();
        append_rows(list, incoming);
        // A regrowth is counted whenever the list's capacity changes across one append of three
        // rows.
        if (list.capacity() != capacity) ++regrowths;
        EXPECT_EQ(incoming.capacity(), 0u);
    }
    EXPECT_EQ(list, want);
    // Growth by half again at least: about log1.5(200) regrowths, not 200.
    EXPECT_LT(regrowths, 20u);

    // One large profile after small ones: exactly the room for both.
    std::vector<std::string> big = texts(10000, 5000);
    // After 200 × 3 = 600 rows, needed is 600 + 5000 = 5600. The last row is text 10000 + 4999 =
    // 14999.
    const std::size_t needed = list.size() + big.size();
    append_rows(list, big);
    EXPECT_EQ(list.capacity(), needed);
    EXPECT_EQ(list.back(), texts(14999, 1)[0]);
}

}  // namespace
}  // namespace corvane
