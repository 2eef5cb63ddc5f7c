// UTF-8 <-> UTF-16 for the Win32 layers, which speak only the wide-character
// APIs (the narrow ones read the ANSI code page, which cannot hold every name).
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Invalid UTF-8 becomes U+FFFD, as MultiByteToWideChar does.
std::wstring to_wide(std::string_view utf8);

// An unpaired surrogate becomes U+FFFD.
std::string to_utf8(std::wstring_view wide);

// The system's description of a Win32 error code, in UTF-8, without the
// trailing line break.
std::string win32_error_text(unsigned long code);

}  // namespace corvane
