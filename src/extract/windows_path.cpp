#include "extract/windows_path.h"

namespace corvane {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Position just past the component that starts at `from`.
std::size_t component_end(std::string_view path, std::size_t from) {
    while (from < path.size() && !is_separator(path[from])) ++from;
    return from;
}

// Length of the drive or share prefix: "C:", or "\\server\share" (which also
// covers the "\\?\" and "\\.\" forms, whose next component is the volume).
std::size_t prefix_length(std::string_view path) {
    if (path.size() >= 2 && is_ascii_letter(path[0]) && path[1] == ':') return 2;
    if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
        std::size_t server_end = component_end(path, 2);
        if (server_end >= path.size()) return path.size();
        return component_end(path, server_end + 1);
    }
    return 0;
}

}  // namespace

std::string_view windows_file_name(std::string_view path) {
    std::string_view last;
    for (std::size_t i = prefix_length(path); i < path.size();) {
        std::size_t end = component_end(path, i);
        std::string_view component = path.substr(i, end - i);
        if (!component.empty() && component != ".") last = component;
        i = end + 1;
    }
    return last == ".." ? std::string_view() : last;
}

}  // namespace corvane
