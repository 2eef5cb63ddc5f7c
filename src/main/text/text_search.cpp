#include "main/text/text_search.h"

#include "main/text/ascii_search.h"
#include "main/text/text_fold.h"

namespace corvane {
namespace {

// Only two characters lower-case to something with ASCII in it: U+0130
// (to "i" + U+0307) and U+212A KELVIN SIGN (to "k"). Both lead bytes
// always start a character, so their byte sequences cannot occur otherwise.
bool has_char_lowering_to_ascii(std::string_view text) {
    return text.find("\xC4\xB0") != std::string_view::npos ||
           text.find("\xE2\x84\xAA") != std::string_view::npos;
}

bool lowered_contains(std::string_view field, std::string_view needle, std::string& scratch) {
    scratch.clear();
    append_lower(scratch, field);
    return std::string_view(scratch).find(needle) != std::string_view::npos;
}

}  // namespace

SearchNeedle make_search_needle(std::string_view typed) {
    SearchNeedle needle;
    needle.text = to_lower(trim_white_space(typed));
    needle.ascii = is_ascii(needle.text);
    return needle;
}

bool folded_contains(std::string_view field, const SearchNeedle& needle, std::string& scratch) {
    if (needle.ascii) {
        // Lower-casing maps ASCII to ASCII and, apart from the two characters
        // above, everything else to non-ASCII, so an ASCII needle can only lie
        // within a run of ASCII bytes, which folding in place handles.
        const AsciiSearch fast = find_ascii_folded(field, needle.text);
        if (fast.found) return true;
        if (!fast.non_ascii || !has_char_lowering_to_ascii(field)) return false;
        return lowered_contains(field, needle.text, scratch);
    }
    // A needle with a non-ASCII byte cannot occur in the lower-cased form of
    // an ASCII field, which is ASCII.
    if (is_ascii(field)) return false;
    return lowered_contains(field, needle.text, scratch);
}

}  // namespace corvane
