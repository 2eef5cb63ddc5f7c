// The text of the CSV files: fields, time columns, data lines and whole
// tables, built in memory or streamed through a buffer. Nothing here
// touches a file; the local-time column reads the zone it is given.
//
// The bytes are the stored texts verbatim. A field is quoted only where the
// CSV form needs it, and nothing is escaped for spreadsheets (a title that
// starts with "=" stays as it is): an investigator needs the text exactly
// as the browser stored it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "extract/datetime.h"
#include "main/model/display_zone.h"
#include "main/model/parallel_filter.h"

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

namespace csv_detail {

// Rows per block that one thread turns into text at a time.
inline constexpr std::size_t kBlockRows = 8192;

// Hands `text` to `write` in pieces of at most `piece_bytes`; false once a
// `write` returned false.
template <class Write>
bool write_pieces(std::string_view text, std::size_t piece_bytes, Write& write) {
    if (piece_bytes == 0) piece_bytes = 1;
    for (std::size_t at = 0; at < text.size(); at += piece_bytes)
        if (!write(text.substr(at, piece_bytes))) return false;
    return true;
}

}  // namespace csv_detail

// Streams one table's CSV file in pieces: csv_header<Artifact>() and a
// line feed, then the data line of `rows[i]` for each i of `order`, in
// that order, its local times read in `zone`. The pieces, each of at most
// `buffer_bytes`, are handed to `write` (bool(std::string_view)) in file
// order; a `write` that returns false ends the stream. Every index of
// `order` must be valid in `rows`, and `rows` must not change meanwhile.
//
// A large table is turned into text on all cores, in blocks of rows that
// the threads take in turn and that are written in order while the next
// ones are made, so the bytes are those of one pass on one thread. Each
// thread reads the zone's rules through its own opening of the same zone
// (a zone's rules keep state as they are read). The memory held is two
// blocks per thread, whatever the table's size. An exception thrown while
// making the text (out of memory) ends the stream and is thrown on here.
template <class Artifact, class Write>
void stream_csv_table(const std::vector<typename Artifact::Row>& rows,
                      std::span<const std::size_t> order, const DisplayZone& zone, Write&& write,
                      std::size_t buffer_bytes = std::size_t{1} << 20) {
    using csv_detail::kBlockRows;
    const std::size_t blocks = (order.size() + kBlockRows - 1) / kBlockRows;
    auto make_block = [&](std::size_t block, std::string& out, const DisplayZone& in_zone) {
        out.clear();
        if (block == 0) {
            out.append(csv_header<Artifact>());
            out.push_back('\n');
        }
        const std::size_t end = std::min(order.size(), (block + 1) * kBlockRows);
        for (std::size_t k = block * kBlockRows; k < end; ++k)
            append_csv_row<Artifact>(out, rows[order[k]], in_zone);
    };
    const std::size_t threads = filter_threads(order.size(), kBlockRows);
    if (threads <= 1) {
        std::string text;
        for (std::size_t block = 0; block < std::max<std::size_t>(blocks, 1); ++block) {
            make_block(block, text, zone);
            if (!csv_detail::write_pieces(text, buffer_bytes, write)) return;
        }
        return;
    }
    std::vector<DisplayZone> zones;
    zones.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) zones.push_back(open_display_zone(zone.id));
    // Two rounds of `threads` blocks: one being made while the other is written.
    std::vector<std::string> made(threads), writing(threads);
    std::vector<std::exception_ptr> failed(threads);
    auto make_round = [&](std::size_t first) {
        std::vector<std::jthread> workers;
        workers.reserve(threads);
        for (std::size_t t = 0; t < threads && first + t < blocks; ++t)
            workers.emplace_back([&, first, t] {
                try {
                    make_block(first + t, made[t], zones[t]);
                } catch (...) {
                    failed[t] = std::current_exception();
                }
            });
        return workers;
    };
    auto rethrow = [&] {
        for (std::exception_ptr& e : failed)
            if (e) std::rethrow_exception(e);
    };
    make_round(0);  // its workers are joined as the statement ends
    rethrow();
    for (std::size_t first = 0; first < blocks; first += threads) {
        std::swap(made, writing);
        bool wrote = true;
        {
            const std::vector<std::jthread> next = make_round(first + threads);
            for (std::size_t t = 0; t < threads && first + t < blocks && wrote; ++t)
                wrote = csv_detail::write_pieces(writing[t], buffer_bytes, write);
        }  // the next round's workers are joined here
        rethrow();
        if (!wrote) return;
    }
}

// The same file as one text.
template <class Artifact>
std::string csv_table_text(const std::vector<typename Artifact::Row>& rows,
                           std::span<const std::size_t> order, const DisplayZone& zone) {
    std::string out;
    stream_csv_table<Artifact>(rows, order, zone, [&out](std::string_view piece) {
        out.append(piece);
        return true;
    });
    return out;
}

}  // namespace corvane
