// The Windows command-line rules, apart so that a test can check them.
//
// CreateProcessW hands a program one command line, which its C runtime
// splits back into arguments: blanks separate them unless quoted, a quote is
// escaped by a backslash, and backslashes are literal except right before a
// quote, where each pair stands for one backslash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// `arg` as one argument of a command line: unchanged when it is non-empty
// and holds no blank, tab, line break or quote; otherwise quoted, with each
// quote escaped and the backslashes before a quote or the closing quote
// doubled.
std::string quote_windows_argument(std::string_view arg);

// The quoted arguments joined by single blanks.
std::string windows_command_line(const std::vector<std::string>& argv);

}  // namespace corvane
