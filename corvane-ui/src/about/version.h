// Version texts: what the server's version file may hold, and which of two
// versions is newer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The version in `fetched` (the version file's text), or none. Trimmed of
// white space; at most 32 bytes; no LF, CR, blank, "<", ">" or "/"; one
// leading "v" dropped; then an ASCII digit first and only ASCII letters,
// digits, "." and "-".
std::optional<std::string> validate_version_text(std::string_view fetched);

// The decimal numbers in `version`, in order: the runs of ASCII digits, each
// read as an unsigned 32-bit number; runs above 4294967295 are left out.
std::vector<std::uint32_t> version_components(std::string_view version);

// True when `remote` is newer than `running`: the first component that
// differs decides, a missing component counting as 0.
bool version_is_newer(std::string_view remote, std::string_view running);

}  // namespace corvane
