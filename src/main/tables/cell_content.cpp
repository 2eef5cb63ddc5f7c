#include "main/tables/cell_content.h"

#include <fmt/format.h>

#include "main/model/number_text.h"
#include "main/model/time_text.h"
#include "theme/byte_size.h"

namespace corvane {

CellContent link_cell(const Palette& p, std::string_view url) {
    return {std::string(url), FontFamily::Monospace, 12,
            p.blue,           CellSense::OpenLink,   LINK_HOVER_TEXT};
}

CellContent small_text(const Palette& p, std::string_view text) {
    return {std::string(text), FontFamily::Monospace, 12, p.text, CellSense::None, {}};
}

CellContent timestamp_cell(const Palette& p, const UtcDateTime& t) {
    return small_text(p, local_time_text(t));
}

CellContent optional_timestamp_cell(const Palette& p, const std::optional<UtcDateTime>& t) {
    if (t) return timestamp_cell(p, *t);
    return {"\u2014", FontFamily::Proportional, 12, p.text_muted, CellSense::None, {}};
}

CellContent when_cell(const Palette& p, const HistoryRow& r) { return timestamp_cell(p, r.when); }

CellContent title_cell(const Palette& p, const HistoryRow& r) {
    return {r.title.empty() ? std::string("(no title)") : r.title,
            FontFamily::Proportional,
            12,
            p.text,
            CellSense::None,
            {}};
}

CellContent history_url_cell(const Palette& p, const HistoryRow& r) { return link_cell(p, r.url); }

CellContent visits_cell(const Palette& p, const HistoryRow& r) {
    return small_text(p, format_thousands(r.visits));
}

CellContent added_cell(const Palette& p, const BookmarkRow& r) {
    return optional_timestamp_cell(p, r.added);
}

CellContent folder_cell(const Palette& p, const BookmarkRow& r) {
    return {std::string(r.folder.view()),
            FontFamily::Proportional,
            12,
            p.text_muted,
            CellSense::None,
            {}};
}

CellContent bookmark_name_cell(const Palette& p, const BookmarkRow& r) {
    return {r.name.empty() ? std::string("(unnamed)") : r.name,
            FontFamily::Proportional,
            12,
            p.text,
            CellSense::None,
            {}};
}

CellContent started_cell(const Palette& p, const DownloadRow& r) {
    return timestamp_cell(p, r.start);
}

CellContent filename_cell(const Palette& p, const DownloadRow& r) {
    return {r.filename, FontFamily::Proportional, 12, p.text, CellSense::Click, r.target_path};
}

CellContent size_cell(const Palette& p, const DownloadRow& r) {
    return small_text(p, format_byte_size(r.bytes));
}

CellContent state_cell(const Palette& p, const DownloadRow& r) {
    Color32 color = p.text;
    if (r.state == "Complete")
        color = p.green;
    else if (r.state == "Interrupted")
        color = p.red;
    else if (r.state == "Cancelled")
        color = p.text_muted;
    return {r.state, FontFamily::Proportional, 12, color, CellSense::None, {}};
}

CellContent installed_cell(const Palette& p, const ExtensionRow& r) {
    return optional_timestamp_cell(p, r.installed);
}

CellContent extension_name_cell(const Palette& p, const ExtensionRow& r) {
    return {r.name, FontFamily::Proportional, 12, p.text, CellSense::None, {}};
}

CellContent version_cell(const Palette& p, const ExtensionRow& r) {
    return small_text(p, r.version);
}

CellContent enabled_cell(const Palette& p, const ExtensionRow& r) {
    if (r.enabled)
        return {"\u25CF enabled", FontFamily::Proportional, 12, p.green, CellSense::None, {}};
    return {"\u25CB disabled", FontFamily::Proportional, 12, p.text_muted, CellSense::None, {}};
}

CellContent description_id_cell(const Palette& p, const ExtensionRow& r) {
    std::string text =
        r.description.empty() ? r.id : fmt::format("{}  \u00B7  {}", r.description, r.id);
    return {std::move(text), FontFamily::Proportional, 11, p.text_muted, CellSense::Click, r.id};
}

OneLine one_line(std::string_view text) {
    OneLine out;
    const std::size_t end = text.find_first_of("\r\n");
    out.cut = end != std::string_view::npos;
    out.text.assign(text.substr(0, end));
    for (char& c : out.text)
        if (c == '\t') c = ' ';
    return out;
}

}  // namespace corvane
