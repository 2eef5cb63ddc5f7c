// The sort keys of the four tables by name, each found by its column's
// header in the artifact's description, so the tests read like the tables.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "main/model/artifacts.h"

namespace corvane::keys {

// Scans the columns in order for the first one whose label matches and which is sortable, and
// returns the artifact's tab with that column's position narrowed to a byte.
template <class Artifact>
SortKey of(std::string_view label) {
    for (std::size_t c = 0; c < Artifact::COLUMNS.size(); ++c)
        if (Artifact::COLUMNS[c].label == label && Artifact::COLUMNS[c].sortable())
            return {Artifact::TAB, static_cast<std::uint8_t>(c)};
    // The keys below are namespace-scope constants, so a wrong label aborts during static
    // initialization, before any test starts.
    std::abort();  // a test names a column the table does not sort by
}

// Each name is initialized at run time by the search above, once for the whole program, because
// the variables are inline.
inline const SortKey HistoryWhen = of<HistoryArtifact>("WHEN");
inline const SortKey HistoryBrowser = of<HistoryArtifact>("BROWSER");
inline const SortKey HistoryProfile = of<HistoryArtifact>("PROFILE");
inline const SortKey HistoryTitle = of<HistoryArtifact>("TITLE");
inline const SortKey HistoryUrl = of<HistoryArtifact>("URL");
inline const SortKey HistoryVisits = of<HistoryArtifact>("VISITS");
// Bookmark labels: ADDED is the date column, and BROWSER and PROFILE repeat the history table's
// labels but resolve against this table.
inline const SortKey BookmarkAdded = of<BookmarksArtifact>("ADDED");
inline const SortKey BookmarkBrowser = of<BookmarksArtifact>("BROWSER");
inline const SortKey BookmarkProfile = of<BookmarksArtifact>("PROFILE");
inline const SortKey BookmarkFolder = of<BookmarksArtifact>("FOLDER");
inline const SortKey BookmarkName = of<BookmarksArtifact>("NAME");
inline const SortKey BookmarkUrl = of<BookmarksArtifact>("URL");
// Download keys; the column of "FROM URL" is found by its full label, including the space.
inline const SortKey DownloadStarted = of<DownloadsArtifact>("STARTED");
inline const SortKey DownloadBrowser = of<DownloadsArtifact>("BROWSER");
inline const SortKey DownloadProfile = of<DownloadsArtifact>("PROFILE");
inline const SortKey DownloadFilename = of<DownloadsArtifact>("FILENAME");
inline const SortKey DownloadFromUrl = of<DownloadsArtifact>("FROM URL");
inline const SortKey DownloadSize = of<DownloadsArtifact>("SIZE");
inline const SortKey DownloadState = of<DownloadsArtifact>("STATE");
inline const SortKey ExtensionInstalled = of<ExtensionsArtifact>("INSTALLED");
inline const SortKey ExtensionBrowser = of<ExtensionsArtifact>("BROWSER");
inline const SortKey ExtensionProfile = of<ExtensionsArtifact>("PROFILE");
inline const SortKey ExtensionName = of<ExtensionsArtifact>("NAME");
inline const SortKey ExtensionVersion = of<ExtensionsArtifact>("VERSION");
// ALL below copies these values when it is initialized. That works because every one of them is
// defined ahead of it in this one header, and ordered inline variables are initialized in order.
inline const SortKey ExtensionEnabled = of<ExtensionsArtifact>("ENABLED");

// All 25, in table and column order.
inline const SortKey ALL[] = {
    HistoryWhen,      HistoryBrowser,   HistoryProfile,  HistoryTitle,     HistoryUrl,
    HistoryVisits,    BookmarkAdded,    BookmarkBrowser, BookmarkProfile,  BookmarkFolder,
    BookmarkName,     BookmarkUrl,      DownloadStarted, DownloadBrowser,  DownloadProfile,
    DownloadFilename, DownloadFromUrl,  DownloadSize,    DownloadState,    ExtensionInstalled,
    ExtensionBrowser, ExtensionProfile, ExtensionName,   ExtensionVersion, ExtensionEnabled,
};

}  // namespace corvane::keys
