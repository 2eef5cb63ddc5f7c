/*
 * Builds CSV text in memory. append_csv_line writes each CsvValue with its own writer, puts commas
 * between them and ends the line with a line feed. Texts pass through append_csv_field, and times
 * through append_utc_time followed by the zone-local text.
 */
#include "main/model/csv_text.h"

#include <charconv>

#include "main/model/time_text.h"

namespace corvane {
namespace {

void append_utc_time(std::string& out, const UtcDateTime& t) {
    append_clock_reading(out, utc_reading(t), 'T', true);
    const std::uint32_t ns = t.nanosecond;
    if (ns != 0) {
        // The shortest of 3, 6 or 9 digits that holds the fraction exactly.
        std::uint32_t value = ns, digits = 9;
        // Worked cases: 120000000 ns divides by a million and gives ".120"; 1000 ns gives 1 padded
        // to six digits, ".000001"; 5 ns stays at nine digits, ".000000005".
        if (ns % 1'000'000 == 0)
            value = ns / 1'000'000, digits = 3;
        else if (ns % 1'000 == 0)
            value = ns / 1'000, digits = 6;
        std::string fraction = std::to_string(value);
        out.push_back('.');
        // Leading zeros restore the place value that to_string drops.
        out.append(digits - fraction.size(), '0');
        out.append(fraction);
    }
    out.append("+00:00");
}

bool needs_quotes(std::string_view text) {
    return text.find_first_of(",\"\n\r") != std::string_view::npos;
}

}  // namespace

void append_csv_field(std::string& out, std::string_view text) {
    if (!needs_quotes(text)) {
        out.append(text);
        return;
    }
    out.push_back('"');
    // Each pass copies the text up to and including the next quote, then adds a second quote. For
    // a"b this gives "a""b" once the outer quotes are added.
    for (std::size_t start = 0;;) {
        const std::size_t quote = text.find('"', start);
        if (quote == std::string_view::npos) {
            out.append(text.substr(start));
            break;
        }
        out.append(text.substr(start, quote + 1 - start));
        out.push_back('"');
        start = quote + 1;
    }
    out.push_back('"');
}

std::string csv_field(std::string_view text) {
    std::string out;
    append_csv_field(out, text);
    return out;
}

std::string csv_utc_time_text(const UtcDateTime& t) {
    std::string out;
    append_utc_time(out, t);
    return out;
}

void append_csv_line(std::string& out, std::span<const CsvValue> values, const DisplayZone& zone) {
    bool first = true;
    for (const CsvValue& value : values) {
        if (!first) out.push_back(',');
        first = false;
        if (const auto* v = std::get_if<CsvText>(&value)) {
            append_csv_field(out, v->text);
        } else if (const auto* v = std::get_if<CsvNumber>(&value)) {
            char digits[24];
            // Any uint64_t has at most twenty decimal digits, so the 24-byte buffer always fits
            // and ptr marks where the digits end.
            out.append(digits, std::to_chars(digits, digits + sizeof digits, v->value).ptr);
        } else if (const auto* v = std::get_if<CsvFlag>(&value)) {
            out.append(v->value ? "true" : "false");
        } else if (const auto* v = std::get_if<CsvTime>(&value)) {
            if (v->time) append_utc_time(out, *v->time);
            // An absent time still writes this comma, so the line gets two empty fields and stays
            // aligned with the header.
            out.push_back(',');
            if (v->time) append_zone_time_text(out, *v->time, zone);
        }
    }
    out.push_back('\n');
}

}  // namespace corvane
