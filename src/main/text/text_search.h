// The search filter's text test: does a field, lower-cased as text_fold.h
// does, contain the lower-cased needle as one contiguous run of bytes?
#pragma once

#include <string>
#include <string_view>

namespace corvane {

struct SearchNeedle {
    std::string text;   // trimmed and lower-cased; empty means no text test
    bool ascii = true;  // `text` has only ASCII bytes
};

// The needle of a search text as typed: its leading and trailing White_Space
// characters removed, then lower-cased.
SearchNeedle make_search_needle(std::string_view typed);

// True when the lower-cased `field` contains `needle.text`. Lower-cases
// nothing for ASCII-only fields; `scratch` is working memory reused between
// calls. An empty needle is contained in every field.
bool folded_contains(std::string_view field, const SearchNeedle& needle, std::string& scratch);

}  // namespace corvane
