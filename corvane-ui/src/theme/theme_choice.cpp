/*
 * Keeps the light/dark choice as the text "light" or "dark" under one storage key; without
 * storage, loading answers dark and saving does nothing.
 */
#include "platform/key_value_storage.h"
#include "theme/theme.h"

namespace corvane {
namespace {
constexpr const char* THEME_KEY = "corvane_theme";
}

bool load_theme_choice(const KeyValueStorage* storage) {
    if (!storage) return false;
    auto it = storage->values.find(THEME_KEY);
    // Any other stored text, "dark" included, reads as dark.
    return it != storage->values.end() && it->second == "light";
}

void save_theme_choice(KeyValueStorage* storage, bool light) {
    if (!storage) return;
    storage->values[THEME_KEY] = light ? "light" : "dark";
}

}  // namespace corvane
