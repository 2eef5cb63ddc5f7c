// Windows path texts as the browsers store them (download targets).
#pragma once

#include <string_view>

namespace corvane {

// The last component of `path` read as a Windows path: "\" and "/" separate,
// a leading drive ("C:") or share ("\\server\share") is no component, and
// trailing separators and "." components are ignored. Empty when there is no
// such component: an empty path, a drive or root alone, or a path whose last
// component is "..".
std::string_view windows_file_name(std::string_view path);

}  // namespace corvane
