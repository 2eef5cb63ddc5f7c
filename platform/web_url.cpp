/*
 * Checks for an http or https scheme and rewrites an address so the opener receives it as one
 * unbroken argument.
 */
#include "platform/url_opener.h"

namespace corvane {
namespace {

bool starts_with_scheme(std::string_view url, std::string_view scheme) {
    // The scheme must be followed by a colon, so a bare "http" fails; ASCII letters compare
    // case-insensitively.
    if (url.size() <= scheme.size() || url[scheme.size()] != ':') return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != scheme[i]) return false;
    }
    return true;
}

}  // namespace

bool is_web_url(std::string_view url) {
    if (url.find('\0') != std::string_view::npos) return false;
    return starts_with_scheme(url, "http") || starts_with_scheme(url, "https");
}

std::string url_for_opener(std::string_view url) {
    static constexpr char hex[] = "0123456789ABCDEF";
    // Trailing spaces and control bytes are trimmed; tabs and line breaks inside are dropped
    // below.
    std::size_t end = url.size();
    while (end > 0 && static_cast<unsigned char>(url[end - 1]) <= 0x20) --end;
    std::string out;
    out.reserve(end);
    for (char ch : url.substr(0, end)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\t' || c == '\n' || c == '\r') continue;
        // Space, other control bytes, DEL and double quote become percent escapes, e.g. a space
        // gives %20; bytes above 0x7F pass unchanged.
        if (c > 0x20 && c != 0x7F && c != '"') {
            out += ch;
            continue;
        }
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 0x0F];
    }
    return out;
}

}  // namespace corvane
