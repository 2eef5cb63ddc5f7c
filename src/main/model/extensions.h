// What the Extensions table is made of (see history.h for the shape).
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "main/model/column_values.h"
#include "main/model/csv_text.h"
#include "main/model/viewer_app.h"

namespace corvane {

struct ExtensionsArtifact {
    using Row = ExtensionRow;
    static constexpr Tab TAB = Tab::Extensions;

    static std::vector<Row>& rows(ViewerApp& app) { return app.extensions; }
    static const std::vector<Row>& rows(const ViewerApp& app) { return app.extensions; }
    static std::vector<std::size_t>& filtered(ViewerApp& app) { return app.filtered_extensions; }
    static const std::vector<std::size_t>& filtered(const ViewerApp& app) {
        return app.filtered_extensions;
    }

    // The version is not searched.
    static std::array<std::string_view, 5> searched_fields(const Row& r) {
        return {r.name, r.id, r.description, r.profile, r.browser};
    }
    // An extension without an install time passes only "All time".
    static const std::optional<UtcDateTime>& time_field(const Row& r) { return r.installed; }

    template <class Use>
    static bool with_sort_key(SortKey key, Use&& use) {
        switch (key) {
            case SortKey::ExtensionInstalled:
                use([](const Row& r) { return r.installed; });
                return true;
            case SortKey::ExtensionBrowser:
                use([](const Row& r) { return ExactText{r.browser}; });
                return true;
            case SortKey::ExtensionProfile:
                use([](const Row& r) { return ExactText{r.profile}; });
                return true;
            case SortKey::ExtensionName:
                use([](const Row& r) { return FoldedText{r.name}; });
                return true;
            case SortKey::ExtensionVersion:
                use([](const Row& r) { return ExactText{r.version}; });
                return true;
            case SortKey::ExtensionEnabled:
                use([](const Row& r) { return r.enabled; });
                return true;
            default:
                return false;
        }
    }

    // CSV export (see history.h). A missing install time leaves both
    // time fields empty.
    static constexpr std::string_view CSV_FILE_NAME = "corvane-browser-extensions.csv";
    static constexpr std::string_view CSV_HEADER =
        "installed_utc,installed_local,browser,profile,id,name,version,enabled,description";
    static constexpr std::string_view CSV_KIND = "extensions";
    static std::array<CsvValue, 9> csv_values(const Row& r) {
        return {CsvUtcTime{r.installed}, CsvLocalTime{r.installed},
                CsvText{r.browser},      CsvText{r.profile},
                CsvText{r.id},           CsvText{r.name},
                CsvText{r.version},      CsvFlag{r.enabled},
                CsvText{r.description}};
    }
};

}  // namespace corvane
