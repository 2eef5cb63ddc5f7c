// The distinct code points that texts hold, collected as they arrive so that
// the font atlas can be given the characters it must draw. No ImGui here.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace corvane {

// Every code point noted so far (one bit each) and those noted for the first
// time since the last take_fresh_code_points. Plain value; owns its memory,
// at most 136 KB for the bits however much text passes through.
struct CodePointSet {
    std::vector<std::uint64_t> seen;
    std::vector<char32_t> fresh;
};

// Notes the code points of the UTF-8 `text` that the set has not seen.
// ASCII is left out (it is always baked), and so are bytes that do not
// decode: they are drawn as U+FFFD, which is always baked too. Cost: one
// pass over the bytes; a run of ASCII is skipped eight bytes at a time.
void note_code_points(CodePointSet& set, std::string_view text);

// Whether `cp` has been noted.
bool has_code_point(const CodePointSet& set, char32_t cp);

// The code points noted for the first time since the last call, in the
// order they were first seen; empties that list.
std::vector<char32_t> take_fresh_code_points(CodePointSet& set);

}  // namespace corvane
