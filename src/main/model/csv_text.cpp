#include "main/model/csv_text.h"

#include <charconv>

#include "main/model/display_zone.h"

namespace corvane {
namespace {

void append_digits(std::string& out, std::uint64_t value, int min_width) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    for (auto n = end - buf; n < min_width; ++n) out.push_back('0');
    out.append(buf, end);
}

void append_two(std::string& out, unsigned value) {
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

void append_reading(std::string& out, const LocalDateTime& r, bool sign_past_9999, char between) {
    if (r.year < 0)
        out.push_back('-');
    else if (sign_past_9999 && r.year > 9999)
        out.push_back('+');
    append_digits(out, magnitude(r.year), 4);
    out.push_back('-');
    append_two(out, r.month);
    out.push_back('-');
    append_two(out, r.day);
    out.push_back(between);
    append_two(out, r.hour);
    out.push_back(':');
    append_two(out, r.minute);
    out.push_back(':');
    append_two(out, r.second);
}

// The UTC calendar reading of `t`, to the second.
LocalDateTime utc_reading(const UtcDateTime& t) {
    const CivilDate date = civil_from_days(t.date.time_since_epoch().count());
    LocalDateTime r;
    r.year = date.year;
    r.month = date.month;
    r.day = date.day;
    r.hour = t.second_of_day / 3600;
    r.minute = t.second_of_day / 60 % 60;
    r.second = t.second_of_day % 60;
    return r;
}

void append_utc_time(std::string& out, const UtcDateTime& t) {
    append_reading(out, utc_reading(t), true, 'T');
    const std::uint32_t ns = t.nanosecond;
    if (ns != 0) {
        out.push_back('.');
        if (ns % 1'000'000 == 0)
            append_digits(out, ns / 1'000'000, 3);
        else if (ns % 1'000 == 0)
            append_digits(out, ns / 1'000, 6);
        else
            append_digits(out, ns, 9);
    }
    out.append("+00:00");
}

void append_local_time(std::string& out, const UtcDateTime& t) {
    const std::optional<LocalDateTime> local = to_display_time(t);
    append_reading(out, local ? *local : utc_reading(t), false, ' ');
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

std::string csv_clock_reading_text(const LocalDateTime& reading) {
    std::string out;
    append_reading(out, reading, false, ' ');
    return out;
}

std::string csv_local_time_text(const UtcDateTime& t) {
    std::string out;
    append_local_time(out, t);
    return out;
}

void append_csv_line(std::string& out, std::span<const CsvValue> values) {
    bool first = true;
    for (const CsvValue& value : values) {
        if (!first) out.push_back(',');
        first = false;
        if (const auto* v = std::get_if<CsvText>(&value)) {
            append_csv_field(out, v->text);
        } else if (const auto* v = std::get_if<CsvNumber>(&value)) {
            append_digits(out, v->value, 1);
        } else if (const auto* v = std::get_if<CsvFlag>(&value)) {
            out.append(v->value ? "true" : "false");
        } else if (const auto* v = std::get_if<CsvUtcTime>(&value)) {
            if (v->time) append_utc_time(out, *v->time);
        } else if (const auto* v = std::get_if<CsvLocalTime>(&value)) {
            if (v->time) append_local_time(out, *v->time);
        }
    }
    out.push_back('\n');
}

}  // namespace corvane
