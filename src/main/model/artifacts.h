// The four artifacts in table order, for code that does the same to each
// table (filtering, sorting, counting) or to the one a Tab names (the table
// view, the export).
#pragma once

#include "main/model/bookmarks.h"
#include "main/model/downloads.h"
#include "main/model/extensions.h"
#include "main/model/history.h"

namespace corvane {

// Calls `f` with a value of each artifact type, History first.
template <class F>
void for_each_artifact(F&& f) {
    f(HistoryArtifact{});
    f(BookmarksArtifact{});
    f(DownloadsArtifact{});
    f(ExtensionsArtifact{});
}

// Calls `f` with a value of the artifact type of `tab` and returns its result.
template <class F>
decltype(auto) with_artifact(Tab tab, F&& f) {
    switch (tab) {
        case Tab::Bookmarks:
            return f(BookmarksArtifact{});
        case Tab::Downloads:
            return f(DownloadsArtifact{});
        case Tab::Extensions:
            return f(ExtensionsArtifact{});
        case Tab::History:
            break;
    }
    return f(HistoryArtifact{});
}

}  // namespace corvane
