// Slow, plainly correct definitions that the fast filter and sort are
// checked against, and random texts and rows to check them on.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "extract/datetime.h"

namespace corvane::reference {

// ICU's full lower-case mapping of the root locale, on the text as ICU
// reads UTF-8 (ill-formed bytes become U+FFFD).
std::string lower(std::string_view text);

// The text without leading and trailing White_Space characters, decoded
// and re-encoded code point by code point.
std::string trim(std::string_view text);

// The search needle: trimmed, then lower-cased.
std::string needle(std::string_view typed);

bool contains(std::string_view field, const std::string& needle);

// Three-way comparison of the lower-cased texts.
int compare_folded(std::string_view a, std::string_view b);

// A random text drawn from pieces chosen to stress lower-casing: ASCII of
// both cases, U+0130, U+0131, U+212A, sigmas, combining marks, titlecase
// and supplementary letters, White_Space characters, NUL, and (when
// `ill_formed`) broken UTF-8.
std::string random_text(std::mt19937& rng, int max_pieces, bool ill_formed);

// `text` with each piece randomly upper-cased by ICU, so that it differs
// from the original only in letter case.
std::string random_case(std::mt19937& rng, std::string_view text);

// A random UTC time within a few days of 2024-06-01, with repeats likely.
UtcDateTime random_time(std::mt19937& rng);

}  // namespace corvane::reference
