#include "platform/url_opener.h"

namespace corvane {
namespace {

bool starts_with_scheme(std::string_view url, std::string_view scheme) {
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

}  // namespace corvane
