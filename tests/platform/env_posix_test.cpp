/*
 * Tests env_var. For APPDATA, LOCALAPPDATA and USERPROFILE it returns the variable itself when
 * set, even if empty, else the XDG counterpart, else a folder under HOME, else nothing. Other
 * names have no fallback.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/env.h"

namespace corvane {
namespace {

struct EnvCase {
    const char* name;
    // Variables set for the case (unset when null), then the expected answer.
    const char* own;
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
};

// USERPROFILE has no XDG counterpart, so it gets null, which set_or_unset then ignores.
const char* xdg_for(const char* name) {
    std::string n = name;
    if (n == "APPDATA") return "XDG_CONFIG_HOME";
    if (n == "LOCALAPPDATA") return "XDG_DATA_HOME";
    return nullptr;
}

void set_or_unset(const char* var, const char* value) {
    if (!var) return;
    if (value)
        setenv(var, value, 1);
    else
        unsetenv(var);
}

TEST(EnvVar, NamedVariableThenPlatformCounterpart) {
    const EnvCase cases[] = {
        {"LOCALAPPDATA", "/l", "/x", "/h", "/l"},
        {"LOCALAPPDATA", nullptr, "/x", "/h", "/x"},
        {"LOCALAPPDATA", nullptr, nullptr, "/h", "/h/.local/share"},
        {"LOCALAPPDATA", nullptr, nullptr, nullptr, std::nullopt},
        {"APPDATA", "/a", "/x", "/h", "/a"},
        {"APPDATA", nullptr, "/x", "/h", "/x"},
        {"APPDATA", nullptr, nullptr, "/h", "/h/.config"},
        {"APPDATA", "", nullptr, "/h", ""},  // set but empty still counts as set
        {"USERPROFILE", "/u", nullptr, "/h", "/u"},
        {"USERPROFILE", nullptr, nullptr, "/h", "/h"},
        {"USERPROFILE", nullptr, nullptr, nullptr, std::nullopt},
    };
    // All three variables are set or unset for every case, so values from an earlier case cannot
    // change the answer.
    for (const auto& c : cases) {
        set_or_unset(c.name, c.own);
        set_or_unset(xdg_for(c.name), c.xdg);
        set_or_unset("HOME", c.home);
        EXPECT_EQ(env_var(c.name), c.expected) << c.name << " own=" << (c.own ? c.own : "-");
    }
}

TEST(EnvVar, OtherNamesHaveNoFallback) {
    unsetenv("CORVANE_UNSET_FOR_TEST");
    // HOME is set so that any fallback to it would show in the answer.
    setenv("HOME", "/h", 1);
    EXPECT_EQ(env_var("CORVANE_UNSET_FOR_TEST"), std::nullopt);
    setenv("CORVANE_SET_FOR_TEST", "v", 1);
    EXPECT_EQ(env_var("CORVANE_SET_FOR_TEST"), "v");
}

}  // namespace
}  // namespace corvane
