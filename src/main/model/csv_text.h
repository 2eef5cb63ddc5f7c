// The text of the CSV files: fields, time columns, data lines and whole
// tables, built in memory. Nothing here touches a file; the local-time
// column reads the zone it is given.
//
// The bytes are the stored texts verbatim. A field is quoted only where the
// CSV form needs it, and nothing is escaped for spreadsheets (a title that
// starts with "=" stays as it is): an investigator needs the text exactly
// as the browser stored it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "extract/datetime.h"
#include "main/model/display_zone.h"

namespace corvane {

// `text` as one CSV field. A text holding a comma, a double quote, a line
// feed or a carriage return is enclosed in double quotes, with each double
// quote doubled; any other text (the empty one included) is returned as it
// is. A lone carriage return is quoted too: unquoted, common CSV readers end
// the record there.
std::string csv_field(std::string_view text);
// Appends `csv_field(text)` to `out`.
void append_csv_field(std::string& out, std::string_view text);

// `t` as RFC 3339 UTC text: "YYYY-MM-DDTHH:MM:SS", a fraction of 3, 6 or 9
// digits only when the nanosecond is not zero (the shortest of the three
// that holds it exactly), then "+00:00". Years outside 0..9999 carry their
// sign and at least four digits ("+10000-01-01T00:00:00+00:00").
std::string csv_utc_time_text(const UtcDateTime& t);

// One column of a data line, as an artifact describes it.
struct CsvText {  // a text, through csv_field
    std::string_view text;
};
struct CsvNumber {  // decimal digits, never quoted
    std::uint64_t value = 0;
};
struct CsvFlag {  // "true" or "false"
    bool value = false;
};
// A time as two fields: csv_utc_time_text, then zone_time_text (time_text.h)
// in the export's zone; none gives two empty fields.
struct CsvTime {
    std::optional<UtcDateTime> time;
};
using CsvValue = std::variant<CsvText, CsvNumber, CsvFlag, CsvTime>;

// Appends the values as one data line: the fields joined by "," and a line
// feed (never a carriage return).
void append_csv_line(std::string& out, std::span<const CsvValue> values, const DisplayZone& zone);

// The header line of `Artifact`'s file, without its line feed: the names
// of its columns' CSV fields in column order, a time field as
// "{name}_utc,{name}_local", joined by ",".
template <class Artifact>
std::string csv_header() {
    std::string out;
    for (const auto& column : Artifact::COLUMNS)
        for (const auto& field : column.csv) {
            if (field.name.empty()) continue;
            if (!out.empty()) out.push_back(',');
            out.append(field.name);
            if (field.time) {
                out.append("_utc,");
                out.append(field.name);
                out.append("_local");
            }
        }
    return out;
}

// Appends the data line of `row`: its columns' CSV values in header order.
template <class Artifact>
void append_csv_row(std::string& out, const typename Artifact::Row& row, const DisplayZone& zone) {
    constexpr std::size_t most = Artifact::COLUMNS.size() * 2;
    std::array<CsvValue, most> values;
    std::size_t n = 0;
    for (const auto& column : Artifact::COLUMNS)
        for (const auto& field : column.csv)
            if (!field.name.empty()) values[n++] = field.value(row);
    append_csv_line(out, std::span<const CsvValue>(values.data(), n), zone);
}

// A whole CSV file for one table: csv_header<Artifact>() and a line feed,
// then the data line of `rows[i]` for each i of `order`, in that order, its
// local times read in `zone`. Every index of `order` must be valid in
// `rows`.
template <class Artifact>
std::string csv_table_text(const std::vector<typename Artifact::Row>& rows,
                           std::span<const std::size_t> order, const DisplayZone& zone) {
    std::string out = csv_header<Artifact>();
    out.push_back('\n');
    for (std::size_t i : order) append_csv_row<Artifact>(out, rows[i], zone);
    return out;
}

}  // namespace corvane
