// Environment access for the folders the viewer reads.
//
// The names are the Windows ones (LOCALAPPDATA, APPDATA, USERPROFILE). Where a
// variable is unset, a system without it falls back to its counterpart:
//   USERPROFILE  -> HOME
//   APPDATA      -> XDG_CONFIG_HOME, else HOME/.config
//   LOCALAPPDATA -> XDG_DATA_HOME, else HOME/.local/share
// Any other name is read as it is. An empty value counts as set. On Windows
// the variables exist and nothing falls back; values are read wide and
// given as UTF-8, except that an unpaired surrogate (which UTF-16 text never
// holds, though a Windows value may) keeps its three-byte form, which no
// UTF-8 check accepts: like a POSIX value that is not UTF-8, it is seen as
// not valid text rather than read as another name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Returns the variable's value as raw bytes (UTF-8 on Windows), or none when neither it nor its
// fallback is set.
std::optional<std::string> env_var(std::string_view name);

}  // namespace corvane
