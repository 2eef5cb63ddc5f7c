// CSV export of the current table.
//
// Each table has one fixed file in the user's Documents folder (the file
// names are in the artifacts' TEXTS). An export replaces that file
// whole: readers of it see the previous export or the new one, never a file
// cut short, and a failed export leaves the previous file as it was.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "main/model/viewer_app.h"

namespace corvane {

// The path of the export file `file_name` in the folder "Documents" under
// USERPROFILE (where the system has no such variable, its stand-in; see
// platform/env.h). The folder is created with any missing parents. Fails
// with a short cause when the variable is unset, empty or not valid UTF-8,
// or when the folder cannot be made.
std::expected<std::filesystem::path, std::string> export_path(std::string_view file_name);

// Writes the current tab's filtered rows, in display order, to its file
// (local times in `app.display_zone`) and
// sets `app.status` to "Exported {} {} to {}" (the row count in plain
// digits, the table's kind word, the path) or, when no file could be
// written, "Could not write CSV: {}" with the cause. Changes nothing else in
// `app`. Runs on the GUI thread; returns once the file is written.
void export_csv(ViewerApp& app);

}  // namespace corvane
