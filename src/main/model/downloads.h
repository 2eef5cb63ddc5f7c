// What the Downloads table is made of (see history.h for the shape).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "main/model/column_values.h"
#include "main/model/csv_text.h"
#include "main/model/viewer_app.h"

namespace corvane {

struct DownloadsArtifact {
    using Row = DownloadRow;
    static constexpr Tab TAB = Tab::Downloads;

    static std::vector<Row>& rows(ViewerApp& app) { return app.downloads; }
    static const std::vector<Row>& rows(const ViewerApp& app) { return app.downloads; }
    static std::vector<std::size_t>& filtered(ViewerApp& app) { return app.filtered_downloads; }
    static const std::vector<std::size_t>& filtered(const ViewerApp& app) {
        return app.filtered_downloads;
    }

    // The state and the MIME type are not searched.
    static std::array<std::string_view, 5> searched_fields(const Row& r) {
        return {r.url, r.filename, r.target_path, r.profile, r.browser};
    }
    static const UtcDateTime& time_field(const Row& r) { return r.start; }

    template <class Use>
    static bool with_sort_key(SortKey key, Use&& use) {
        switch (key) {
            case SortKey::DownloadStarted:
                use([](const Row& r) { return r.start; });
                return true;
            case SortKey::DownloadBrowser:
                use([](const Row& r) { return ExactText{r.browser}; });
                return true;
            case SortKey::DownloadProfile:
                use([](const Row& r) { return ExactText{r.profile}; });
                return true;
            case SortKey::DownloadFilename:
                use([](const Row& r) { return FoldedText{r.filename}; });
                return true;
            case SortKey::DownloadFromUrl:
                use([](const Row& r) { return FoldedText{r.url}; });
                return true;
            case SortKey::DownloadSize:
                use([](const Row& r) { return std::uint64_t{r.bytes}; });
                return true;
            case SortKey::DownloadState:
                use([](const Row& r) { return ExactText{r.state}; });
                return true;
            default:
                return false;
        }
    }

    // CSV export (see history.h).
    static constexpr std::string_view CSV_FILE_NAME = "corvane-browser-downloads.csv";
    static constexpr std::string_view CSV_HEADER =
        "start_utc,start_local,browser,profile,filename,target_path,url,bytes,state,mime";
    static constexpr std::string_view CSV_KIND = "downloads";
    static std::array<CsvValue, 10> csv_values(const Row& r) {
        return {CsvUtcTime{r.start}, CsvLocalTime{r.start},  CsvText{r.browser}, CsvText{r.profile},
                CsvText{r.filename}, CsvText{r.target_path}, CsvText{r.url},     CsvNumber{r.bytes},
                CsvText{r.state},    CsvText{r.mime}};
    }
};

}  // namespace corvane
