// The records that carry browser artifacts from the readers to the window.
// All texts are UTF-8 and owned by their record, except the ones held as a
// SharedText: a row's browser label and profile name, which all rows of one
// profile share, a bookmark's folder text, which the bookmarks of one folder
// share, and the URLs that a database holds once and many rows read through
// a join (these never change, so rows still move between threads as plain
// values).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "extract/datetime.h"
#include "extract/shared_text.h"

namespace corvane {

enum class BrowserFamily : std::uint8_t { Chromium = 0, Firefox = 1 };

// One discovered browser profile. Created by discovery only, never changed.
struct ProfileInfo {
    std::string browser;         // display label, e.g. "Chrome", "Opera GX", "Tor"
    std::string profile;         // profile name
    std::filesystem::path path;  // the profile folder as built or listed, never normalised
    BrowserFamily family = BrowserFamily::Chromium;

    friend bool operator==(const ProfileInfo&, const ProfileInfo&) = default;
};

struct HistoryRow {
    SharedText browser;
    SharedText profile;
    std::string url;
    std::string title;  // empty when the browser has none
    UtcDateTime when;   // last visit
    std::uint32_t visits = 0;
};

struct BookmarkRow {
    SharedText browser;
    SharedText profile;
    // Firefox: the parent folder's title; Chromium: the folder names from
    // the root down, joined by "  >  ". Shared by the folder's bookmarks.
    SharedText folder;
    std::string name;
    // Shared by the bookmarks of one place (Firefox keeps a URL once, in the
    // place its bookmarks point at).
    SharedText url;
    // Absent when the browser's record has no readable date: the row is kept
    // undated rather than given a made-up one.
    std::optional<UtcDateTime> added;
};

struct DownloadRow {
    SharedText browser;
    SharedText profile;
    std::string filename;
    std::string target_path;
    // Shared by the downloads whose URL chains end in the same text.
    SharedText url;
    std::string state;
    std::string mime;
    std::uint64_t bytes = 0;
    UtcDateTime start;
};

struct ExtensionRow {
    SharedText browser;
    SharedText profile;
    std::string id;
    std::string name;
    std::string version;
    std::string description;
    std::optional<UtcDateTime> installed;
    bool enabled = false;
};

// Everything read from one profile; `warnings` holds one text per failed step,
// in step order.
struct ProfileArtifacts {
    std::vector<HistoryRow> history;
    std::vector<BookmarkRow> bookmarks;
    std::vector<DownloadRow> downloads;
    std::vector<ExtensionRow> extensions;
    std::vector<std::string> warnings;
};

}  // namespace corvane
