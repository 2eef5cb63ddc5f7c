// Theme set-up on the Dear ImGui context: style, fonts and the stored choice.
#pragma once

struct ImGuiContext;

namespace corvane {

struct KeyValueStorage;

// Writes the theme of `light` into the context's style. Idempotent.
void apply_theme(ImGuiContext* ctx, bool light);

// Installs the kit's fonts into the context's atlas (once, at start-up).
void install_fonts(ImGuiContext* ctx);

// True when `storage` holds exactly "light" under "corvane_theme"; with no
// storage the answer is dark (false).
bool load_theme_choice(const KeyValueStorage* storage);

// Stores "light" or "dark" under "corvane_theme"; nothing without storage.
void save_theme_choice(KeyValueStorage* storage, bool light);

}  // namespace corvane
