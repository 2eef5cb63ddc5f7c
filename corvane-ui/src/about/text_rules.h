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

// `bytes` as one line of UTF-8 text for a log: as utf8_lossy, with every
// control character (C0, DEL, C1) and the line and paragraph separators
// (U+2028, U+2029) written as one blank each, so that nothing in it can end
// the line or steer the terminal that shows it.
std::string one_line_text(std::string_view bytes);

// `text` (valid UTF-8) without Unicode White_Space characters at its ends.
std::string_view trim_white_space(std::string_view text);

}  // namespace corvane::kit_text
