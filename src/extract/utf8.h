// UTF-8 checks for texts that come from outside (paths, database columns).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace corvane {

// True when `bytes` is well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

// `bytes` with every maximal ill-formed subsequence replaced by one U+FFFD,
// so that valid text passes unchanged.
std::string to_lossy_utf8(std::string_view bytes);

// A path's display text: its native bytes, made valid as above.
std::string path_display_text(const std::filesystem::path& path);

}  // namespace corvane
