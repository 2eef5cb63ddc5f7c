// Text rules shared by the kit's services (in a namespace of their own: the
// viewer has its own rules of the same names): UTF-8 validity, lossy decoding of
// a child's output, and trimming of Unicode white space.
#pragma once

#include <string>
#include <string_view>

namespace corvane::kit_text {

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// `bytes` as UTF-8 text, each ill-formed sequence replaced by U+FFFD (one
// replacement per maximal ill-formed subpart).
std::string utf8_lossy(std::string_view bytes);

// `text` (valid UTF-8) without Unicode White_Space characters at its ends.
std::string_view trim_white_space(std::string_view text);

}  // namespace corvane::kit_text
