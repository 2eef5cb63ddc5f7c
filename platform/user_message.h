// Telling the user something before (or instead of) the window.
#pragma once

#include <string>

namespace corvane {

enum class MessageKind { Error, Warning };

// Shows `text` (one line, such as "Error: could not create the window") to
// the user and returns once it has been seen. POSIX: a line on the standard
// error stream. Windows, where the program has no console of its own: a
// message box titled `title` (an error or a warning icon), and the line on
// the standard error stream too when there is one (redirected, or the
// console of the command prompt that started the program).
void show_user_message(MessageKind kind, const std::string& title, const std::string& text);

}  // namespace corvane
