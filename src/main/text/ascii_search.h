// Case-insensitive search of an ASCII needle in raw bytes: the search
// filter's fast path, used for every field it tests.
#pragma once

#include <string_view>

namespace corvane {

struct AsciiSearch {
    bool found = false;
    bool non_ascii = false;  // `hay` holds a byte of 0x80 or above; set only when not found
};

// Whether `hay`, with 'A'..'Z' read as 'a'..'z', contains `needle`, an ASCII
// text with no upper-case letters (an empty needle is always found). Bytes of
// 0x80 and above are compared as they are.
AsciiSearch find_ascii_folded(std::string_view hay, std::string_view needle);

namespace detail {
// The eight-bytes-at-a-time form that find_ascii_folded falls back on where
// there is no SSE2; exposed so that tests can hold it to the same answers.
AsciiSearch find_ascii_folded_portable(std::string_view hay, std::string_view needle);
}  // namespace detail

}  // namespace corvane
