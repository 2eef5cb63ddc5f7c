// Random inputs for the settings parser and the version rules, checked
// against properties that must hold for every input. Bounded by a count of
// cases, with a fixed seed so that a failure repeats.
#include <gtest/gtest.h>

#include <random>

#include "about/settings.h"
#include "about/version.h"

namespace corvane {
namespace {

// Text made mostly of the pieces the parsers care about, with random bytes
// in between.
std::string random_text(std::mt19937& rng, std::size_t max_pieces) {
    static const char* pieces[] = {"check_updates_weekly",
                                   "last_check",
                                   "display_timezone",
                                   "=",
                                   "#",
                                   " ",
                                   "\t",
                                   "\r",
                                   "\n",
                                   "\r\n",
                                   "yes",
                                   "true",
                                   "1",
                                   "v",
                                   ".",
                                   "-",
                                   "0",
                                   "9",
                                   "4294967296",
                                   "\xef\xbb\xbf",
                                   "\xc3\xa9",
                                   "\xc2\xa0",
                                   "\xff",
                                   "\xe2\x80",
                                   "<",
                                   "/",
                                   "a"};
    std::uniform_int_distribution<std::size_t> count(0, max_pieces);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces));
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    for (std::size_t n = count(rng); n > 0; --n) {
        std::size_t i = pick(rng);
        if (i == std::size(pieces))
            text += static_cast<char>(byte(rng));
        else
            text += pieces[i];
    }
    return text;
}

TEST(RandomInput, SettingsRewriteKeepsWhatItRead) {
    std::mt19937 rng(20240515);
    for (int i = 0; i < 100000; ++i) {
        std::string text = random_text(rng, 40);
        Settings read = parse_settings(text);
        std::string rewritten = settings_text(read, text);
        // What the rewrite holds reads back the same, and rewriting again
        // changes nothing.
        ASSERT_EQ(parse_settings(rewritten), read) << testing::PrintToString(text);
        ASSERT_EQ(settings_text(read, rewritten), rewritten) << testing::PrintToString(text);
        ASSERT_TRUE(rewritten.empty() || rewritten.back() == '\n');
    }
}

// Settings whose texts the file can hold (valid UTF-8, no line break, no
// white space at the ends) come back from their own file unchanged.
TEST(RandomInput, SettingsSurviveTheirFile) {
    std::mt19937 rng(99);
    auto clean = [&]() -> std::optional<std::string> {
        if (rng() % 3 == 0) return std::nullopt;
        std::string text = random_text(rng, 6);
        std::string kept;
        for (char c : text)
            if (static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f)
                kept += c;
        return kept;
    };
    for (int i = 0; i < 50000; ++i) {
        Settings s{rng() % 2 == 0, clean(), clean()};
        ASSERT_EQ(parse_settings(settings_text(s)), s) << settings_text(s);
    }
}

TEST(RandomInput, VersionRules) {
    std::mt19937 rng(7);
    for (int i = 0; i < 200000; ++i) {
        std::string a = random_text(rng, 12);
        std::string b = random_text(rng, 12);
        if (auto v = validate_version_text(a)) {
            ASSERT_FALSE(v->empty());
            ASSERT_LE(v->size(), 32u);
            ASSERT_TRUE((*v)[0] >= '0' && (*v)[0] <= '9') << *v;
            ASSERT_EQ(validate_version_text(*v), v) << "a valid version stays valid";
        }
        ASSERT_FALSE(version_is_newer(a, a));
        ASSERT_FALSE(version_is_newer(a, b) && version_is_newer(b, a));
        // Only the components count.
        std::string joined;
        for (std::uint32_t c : version_components(a)) joined += std::to_string(c) + ".";
        ASSERT_FALSE(version_is_newer(a, joined) || version_is_newer(joined, a)) << a;
    }
}

}  // namespace
}  // namespace corvane
