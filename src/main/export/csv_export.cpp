/*
 * Writes the selected tab's filtered rows as CSV to that table's fixed file under USERPROFILE's
 * Documents folder, and reports the outcome in `app.status`. export_path checks the variable and
 * makes the folder. export_csv picks the artifact type for the tab through with_artifact, resolves
 * the path, builds the text with csv_table_text and replaces the file. If the path or the write
 * fails, it stops with the cause in the status and leaves rows, filters and sort untouched.
 */
#include "main/export/csv_export.h"

#include <fmt/format.h>

#include <system_error>

#include "extract/utf8.h"
#include "main/model/artifacts.h"
#include "main/model/csv_text.h"
#include "platform/env.h"
#include "platform/replace_file.h"

namespace corvane {
namespace {

// Paths are built from UTF-8 explicitly, so a build whose narrow strings use
// another code page still names the same folder.
std::filesystem::path utf8_path(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

std::expected<std::filesystem::path, std::string> export_path(std::string_view file_name) {
    const std::optional<std::string> home = env_var("USERPROFILE");
    if (!home) return std::unexpected("USERPROFILE is not set");
    // An empty value would put the folder under whatever the current folder is.
    if (home->empty()) return std::unexpected("USERPROFILE is empty");
    // Checked before utf8_path, so only valid UTF-8 is turned into a path.
    if (!is_valid_utf8(*home)) return std::unexpected("USERPROFILE is not valid Unicode");

    const std::filesystem::path folder = utf8_path(*home) / "Documents";
    std::error_code ec;
    // The error_code overload reports failure through `ec` instead of throwing; a folder that
    // already exists is not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return std::unexpected(
            fmt::format("cannot create folder {}: {}", path_display_text(folder), ec.message()));
    return folder / utf8_path(file_name);
}

void export_csv(ViewerApp& app) {
    with_artifact(app.tab, [&app](auto artifact) {
        using Artifact = decltype(artifact);
        // The filtered index list gives both the rows written, in display order, and the count
        // reported.
        const std::vector<std::size_t>& order = Artifact::filtered(app);
        // The path is resolved before any text is built, so a missing or unusable folder costs no
        // rendering.
        const auto path = export_path(Artifact::TEXTS.csv_file);
        if (!path) {
            app.status = fmt::format("Could not write CSV: {}", path.error());
            return;
        }
        const std::string text =
            csv_table_text<Artifact>(Artifact::rows(app), order, app.display_zone);
        if (auto written = replace_file_contents(*path, text); !written) {
            app.status = fmt::format("Could not write CSV: {}", written.error());
            return;
        }
        app.status = fmt::format("Exported {} {} to {}", order.size(), Artifact::TEXTS.kind_word,
                                 path_display_text(*path));
    });
}

}  // namespace corvane
