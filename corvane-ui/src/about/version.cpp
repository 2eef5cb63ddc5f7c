/*
 * Checks the version text fetched from the server and compares two versions numerically.
 * validate_version_text trims and filters the text. version_components turns any text into its
 * runs of digits. version_is_newer compares those runs in order.
 */
#include "about/version.h"

#include "about/text_rules.h"

namespace corvane {
using namespace kit_text;
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<std::string> validate_version_text(std::string_view fetched) {
    std::string_view text = trim_white_space(fetched);
    if (text.empty() || text.size() > 32) return std::nullopt;
    // Checked before the "v" is dropped, so these characters are refused anywhere in the trimmed
    // text.
    if (text.find_first_of("\n\r <>/") != std::string_view::npos) return std::nullopt;
    // Only one "v" is dropped: for "vv1" the remaining text starts with "v" and fails the digit
    // check below.
    if (text.front() == 'v') text.remove_prefix(1);
    if (text.empty() || !is_digit(text.front())) return std::nullopt;
    for (char c : text)
        if (!is_letter(c) && !is_digit(c) && c != '.' && c != '-') return std::nullopt;
    return std::string(text);
}

std::vector<std::uint32_t> version_components(std::string_view version) {
    std::vector<std::uint32_t> parts;
    std::size_t i = 0;
    while (i < version.size()) {
        if (!is_digit(version[i])) {
            ++i;
            continue;
        }
        std::uint64_t value = 0;
        bool too_big = false;
        for (; i < version.size() && is_digit(version[i]); ++i) {
            // Once too_big is set, value stops growing. The largest value it can reach is
            // 0xFFFFFFFF * 10 + 9, which fits in 64 bits.
            if (!too_big) value = value * 10 + static_cast<std::uint64_t>(version[i] - '0');
            if (value > 0xFFFFFFFFull) too_big = true;
        }
        // A dropped run shifts the later numbers left: "1.99999999999.3" gives {1, 3}.
        if (!too_big) parts.push_back(static_cast<std::uint32_t>(value));
    }
    return parts;
}

bool version_is_newer(std::string_view remote, std::string_view running) {
    std::vector<std::uint32_t> r = version_components(remote);
    std::vector<std::uint32_t> c = version_components(running);
    std::size_t n = r.size() > c.size() ? r.size() : c.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t a = i < r.size() ? r[i] : 0;
        std::uint32_t b = i < c.size() ? c[i] : 0;
        // "1.10" against "1.9" returns true at 10 > 9. "1.2" against "1.2.0" runs out equal and
        // returns false.
        if (a != b) return a > b;
    }
    return false;
}

}  // namespace corvane
