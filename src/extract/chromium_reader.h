// Reader of Chromium-family profiles (Chrome, Edge, Brave, Vivaldi, Opera,
// Chromium and the like).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extract/json_file.h"
#include "extract/records.h"

namespace corvane {

// Fills `out` (empty on entry) from the profile: history and downloads from a
// temporary copy of "History", bookmarks from "Bookmarks", extensions from
// "Preferences" and "Secure Preferences". Never fails as a whole: each
// failing step adds one warning and the next step runs.
void extract_chromium_profile(const ProfileInfo& profile, ProfileArtifacts& out);

// Appends the bookmarks under `node` to `bookmarks`, depth-first in file
// order: its "url" children with `folder` as their folder text, and those of
// its "folder" children, recursively, with "{folder}  >  {name}". The rows of
// one folder share its text, built once; the bytes of the folder texts it
// builds come off `folder_bytes_left`, and the walk stops (returning false,
// the rows before standing) at the folder whose text would take more than
// is left.
bool walk_bookmark_folder(const Json& node, const SharedText& folder, const SharedText& browser,
                          const SharedText& profile, std::vector<BookmarkRow>& bookmarks,
                          std::uint64_t& folder_bytes_left);

// The bytes of folder text the walk of a "Bookmarks" file of `file_bytes`
// may build.
std::uint64_t folder_text_budget(std::uint64_t file_bytes);

// The text of a manifest field: the value itself if it is a string, else the
// string member "message" of an object, else none (also for a null pointer).
std::optional<std::string> json_text(const Json* value);

// The label of a stored download state: "In progress", "Complete",
// "Cancelled", "Interrupted", or "State {}" for any other number.
std::string download_state_label(std::int64_t state);

}  // namespace corvane
