/*
 * Reads environment variables on POSIX, falling back from the Windows folder names to the XDG
 * variables or HOME when the named variable is unset.
 */
#include <cstdlib>

#include "platform/env.h"

namespace corvane {
namespace {

std::optional<std::string> raw(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> under_home(const char* xdg, const char* rest) {
    if (auto v = raw(xdg)) return v;
    if (auto home = raw("HOME")) return *home + rest;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> env_var(std::string_view name) {
    std::string key(name);
    // A variable set under the asked name wins, even when empty, before any fallback.
    if (auto v = raw(key.c_str())) return v;
    if (name == "USERPROFILE") return raw("HOME");
    if (name == "APPDATA") return under_home("XDG_CONFIG_HOME", "/.config");
    if (name == "LOCALAPPDATA") return under_home("XDG_DATA_HOME", "/.local/share");
    return std::nullopt;
}

}  // namespace corvane
