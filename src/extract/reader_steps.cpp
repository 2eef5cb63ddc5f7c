/*
 * Helpers shared by the Chromium and Firefox profile readers: the per-profile labels every row
 * carries, turning a failed step into one warning line, taking a temporary copy of a database,
 * loading a capped JSON file, and reading one history row from a query. Each helper reports
 * trouble as a warning or an error text rather than an exception, so a reader can go on to its
 * next step.
 */
#include "extract/reader_steps.h"

#include <fmt/format.h>

#include "extract/sqlite_query.h"

namespace corvane {

RowLabels row_labels(const ProfileInfo& profile) {
    return RowLabels{SharedText(profile.browser), SharedText(profile.profile)};
}

void warn_on_failure(std::vector<std::string>& warnings, std::string_view prefix,
                     const std::expected<void, std::string>& result) {
    if (!result) warnings.push_back(fmt::format("{}: {}", prefix, result.error()));
}

std::optional<TempCopy> copy_database(const ProfileInfo& profile, std::string_view file_name,
                                      std::vector<std::string>& warnings) {
    auto copy = copy_to_temp(profile.path / file_name);
    if (copy) return std::move(*copy);
    // The error from copy_to_temp already names the source path and cause; this only adds which of
    // the profile's databases it was.
    warnings.push_back(fmt::format("copy {}: {}", file_name, copy.error()));
    return std::nullopt;
}

std::expected<std::optional<OwnedJson>, std::string> load_json_file(
    const std::filesystem::path& file, std::string_view read_label, std::string_view parse_label) {
    auto text = read_utf8_file(file, kMaxJsonFileBytes);
    if (!text) {
        switch (text.error().problem) {
            case FileReadProblem::Absent:
            case FileReadProblem::NotRegular:
                return std::nullopt;
            case FileReadProblem::Link: {
                // A link to a file is not read: on a mounted image it points
                // into the investigator's own machine. Saying so keeps the
                // missing rows from looking like an empty profile.
                std::error_code ec;
                // status follows the link; when the target is not a regular file, or cannot be
                // checked (ec set), the link counts as absent and gives no warning.
                if (!std::filesystem::is_regular_file(std::filesystem::status(file, ec)))
                    return std::nullopt;
                return std::unexpected(
                    fmt::format("read {}: Is a symbolic link (not followed)", read_label));
            }
            case FileReadProblem::TooLarge:
                return std::unexpected(fmt::format(
                    "read {}: the file holds {} bytes, more than the {} bytes a browser's JSON "
                    "file is read up to",
                    read_label, text.error().size, kMaxJsonFileBytes));
            case FileReadProblem::Failed:
                // Read failures and invalid UTF-8 fall through to the generic message below.
                break;
        }
        return std::unexpected(fmt::format("read {}: {}", read_label, text.error().message));
    }
    auto value = parse_json(*text);
    if (!value) return std::unexpected(fmt::format("parse {}: {}", parse_label, value.error()));
    // Owned from here on, so a std::bad_alloc later in the caller still gives the tree back
    // through release_json.
    return OwnedJson(std::move(*value));
}

std::optional<HistoryRow> read_history_row(sqlite3_stmt* row, const RowLabels& labels,
                                           std::optional<UtcDateTime> (*to_time)(std::int64_t)) {
    auto url = read_text(row, 0);
    if (!url) return std::nullopt;
    auto t = read_integer(row, 3);
    if (!t) return std::nullopt;
    auto when = to_time(*t);
    // A time that to_time rejects drops the whole row instead of storing a made-up date.
    if (!when) return std::nullopt;
    return HistoryRow{
        labels.browser,  labels.profile,
        std::move(*url), read_text(row, 1).value_or(std::string()),
        *when,           static_cast<std::uint32_t>(read_integer(row, 2).value_or(0))};
}

}  // namespace corvane
