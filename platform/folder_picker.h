// The native folder picker.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace corvane {

// Prepares the picker's toolkit; call once before the window runner starts.
// Returns false when it cannot (no display); the picker then picks nothing.
bool init_folder_picker();

// Shows a modal folder picker titled `title`, starting in its default
// folder, and blocks until it closes. Returns the chosen folder, or none when
// the user cancelled or no picker can be shown.
std::optional<std::filesystem::path> pick_folder(const std::string& title);

}  // namespace corvane
