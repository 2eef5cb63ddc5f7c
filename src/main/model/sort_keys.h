// Which field of its table's row each SortKey compares, and how. Shared by
// the pairwise is-less tests and by the list sort so that both read the same
// column in the same way.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "extract/records.h"
#include "main/model/viewer_app.h"
#include "main/text/text_fold.h"

namespace corvane::sort_keys {

// Column values tagged with their comparison kind. Times, optional times,
// unsigned numbers and flags are compared as themselves.
struct ExactText {
    std::string_view text;
};
struct FoldedText {
    std::string_view text;
};

inline std::strong_ordering compare_values(ExactText a, ExactText b) {
    return a.text.compare(b.text) <=> 0;
}
inline std::strong_ordering compare_values(FoldedText a, FoldedText b) {
    return compare_folded(a.text, b.text);
}
inline std::strong_ordering compare_values(const UtcDateTime& a, const UtcDateTime& b) {
    // Date, then second of the day, then nanosecond: the stored UTC value,
    // never the local time shown.
    return a <=> b;
}
// An absent time comes before every present one.
inline std::strong_ordering compare_values(const std::optional<UtcDateTime>& a,
                                           const std::optional<UtcDateTime>& b) {
    return a <=> b;
}
inline std::strong_ordering compare_values(std::uint64_t a, std::uint64_t b) { return a <=> b; }
inline std::strong_ordering compare_values(bool a, bool b) { return a <=> b; }  // false first

// Each `with_*_key` calls `use` with a function from a row to the value of
// `key`'s column and returns true, or returns false without calling it when
// `key` belongs to another table.
template <class Use>
bool with_history_key(SortKey key, Use&& use) {
    switch (key) {
        case SortKey::HistoryWhen:
            use([](const HistoryRow& r) { return r.when; });
            return true;
        case SortKey::HistoryBrowser:
            use([](const HistoryRow& r) { return ExactText{r.browser}; });
            return true;
        case SortKey::HistoryProfile:
            use([](const HistoryRow& r) { return ExactText{r.profile}; });
            return true;
        case SortKey::HistoryTitle:
            use([](const HistoryRow& r) { return FoldedText{r.title}; });
            return true;
        case SortKey::HistoryUrl:
            use([](const HistoryRow& r) { return FoldedText{r.url}; });
            return true;
        case SortKey::HistoryVisits:
            use([](const HistoryRow& r) { return std::uint64_t{r.visits}; });
            return true;
        default:
            return false;
    }
}

template <class Use>
bool with_bookmark_key(SortKey key, Use&& use) {
    switch (key) {
        case SortKey::BookmarkAdded:
            use([](const BookmarkRow& r) { return r.added; });
            return true;
        case SortKey::BookmarkBrowser:
            use([](const BookmarkRow& r) { return ExactText{r.browser}; });
            return true;
        case SortKey::BookmarkProfile:
            use([](const BookmarkRow& r) { return ExactText{r.profile}; });
            return true;
        case SortKey::BookmarkFolder:
            use([](const BookmarkRow& r) { return FoldedText{r.folder}; });
            return true;
        case SortKey::BookmarkName:
            use([](const BookmarkRow& r) { return FoldedText{r.name}; });
            return true;
        case SortKey::BookmarkUrl:
            use([](const BookmarkRow& r) { return FoldedText{r.url}; });
            return true;
        default:
            return false;
    }
}

template <class Use>
bool with_download_key(SortKey key, Use&& use) {
    switch (key) {
        case SortKey::DownloadStarted:
            use([](const DownloadRow& r) { return r.start; });
            return true;
        case SortKey::DownloadBrowser:
            use([](const DownloadRow& r) { return ExactText{r.browser}; });
            return true;
        case SortKey::DownloadProfile:
            use([](const DownloadRow& r) { return ExactText{r.profile}; });
            return true;
        case SortKey::DownloadFilename:
            use([](const DownloadRow& r) { return FoldedText{r.filename}; });
            return true;
        case SortKey::DownloadFromUrl:
            use([](const DownloadRow& r) { return FoldedText{r.url}; });
            return true;
        case SortKey::DownloadSize:
            use([](const DownloadRow& r) { return std::uint64_t{r.bytes}; });
            return true;
        case SortKey::DownloadState:
            use([](const DownloadRow& r) { return ExactText{r.state}; });
            return true;
        default:
            return false;
    }
}

template <class Use>
bool with_extension_key(SortKey key, Use&& use) {
    switch (key) {
        case SortKey::ExtensionInstalled:
            use([](const ExtensionRow& r) { return r.installed; });
            return true;
        case SortKey::ExtensionBrowser:
            use([](const ExtensionRow& r) { return ExactText{r.browser}; });
            return true;
        case SortKey::ExtensionProfile:
            use([](const ExtensionRow& r) { return ExactText{r.profile}; });
            return true;
        case SortKey::ExtensionName:
            use([](const ExtensionRow& r) { return FoldedText{r.name}; });
            return true;
        case SortKey::ExtensionVersion:
            use([](const ExtensionRow& r) { return ExactText{r.version}; });
            return true;
        case SortKey::ExtensionEnabled:
            use([](const ExtensionRow& r) { return r.enabled; });
            return true;
        default:
            return false;
    }
}

}  // namespace corvane::sort_keys
