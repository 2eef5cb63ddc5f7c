// Lower-casing of texts for the search filter and the folded-text sort: the
// Unicode default full lower-case mapping of the root locale, in which one
// character may become several (U+0130 becomes "i" and U+0307) and a capital
// sigma at the end of a word becomes the final small sigma. Rows hold valid
// UTF-8; should a text not, each maximal ill-formed subsequence reads as
// U+FFFD, as ICU's UTF-8 conversion does.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace corvane {

// True when every byte of `text` is below 0x80.
bool is_ascii(std::string_view text);

// Appends the lower-cased `text` to `out`.
void append_lower(std::string& out, std::string_view text);

// The lower-cased `text`.
std::string to_lower(std::string_view text);

// `text` without its leading and trailing characters of the Unicode
// White_Space property.
std::string_view trim_white_space(std::string_view text);

// Byte-wise order of the two lower-cased texts, the shorter first where one
// is a prefix of the other.
std::strong_ordering compare_folded(std::string_view a, std::string_view b);

}  // namespace corvane
