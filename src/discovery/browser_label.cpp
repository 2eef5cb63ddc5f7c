#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>

#include "discovery/profile_search.h"
#include "extract/utf8.h"

namespace corvane {
namespace {

struct LabelRule {
    std::string_view first;
    std::string_view second;  // empty when the rule has one word
    std::string_view label;
};

// Tested in this order; the first hit decides ("opera gx" before "opera",
// "chromium" before "chrome").
constexpr std::array<LabelRule, 9> kLabelRules{{
    {"opera gx", "", "Opera GX"},
    {"opera", "", "Opera"},
    {"torbrowser", "tor browser", "Tor"},
    {"brave", "", "Brave"},
    {"edge", "", "Edge"},
    {"chromium", "", "Chromium"},
    {"chrome", "", "Chrome"},
    {"vivaldi", "", "Vivaldi"},
    {"firefox", "mozilla", "Firefox"},
}};

// Full Unicode lower-casing with the language-neutral rules.
std::string unicode_lower(const std::string& text) {
    icu::UnicodeString wide = icu::UnicodeString::fromUTF8(text);
    wide.toLower(icu::Locale::getRoot());
    std::string lower;
    wide.toUTF8String(lower);
    return lower;
}

}  // namespace

std::optional<std::string> browser_label_from_path(const std::filesystem::path& path) {
    const std::string text = unicode_lower(path_display_text(path));
    auto holds = [&](std::string_view word) {
        return !word.empty() && text.find(word) != std::string::npos;
    };
    for (const LabelRule& rule : kLabelRules) {
        if (holds(rule.first) || holds(rule.second)) return std::string(rule.label);
    }
    return std::nullopt;
}

}  // namespace corvane
