/*
 * Writes the message as one line on standard error; kind and title unused.
 */
#include <cstdio>

#include "platform/user_message.h"

namespace corvane {

void show_user_message(MessageKind, const std::string&, const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace corvane
