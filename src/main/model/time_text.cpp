#include "main/model/time_text.h"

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

}  // namespace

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

void append_clock_reading(std::string& out, const LocalDateTime& r, char between,
                          bool sign_past_9999) {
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

std::string clock_reading_text(const LocalDateTime& reading) {
    std::string out;
    append_clock_reading(out, reading);
    return out;
}

void append_local_time_text(std::string& out, const UtcDateTime& t) {
    const std::optional<LocalDateTime> local = to_display_time(t);
    append_clock_reading(out, local ? *local : utc_reading(t));
}

std::string local_time_text(const UtcDateTime& t) {
    std::string out;
    append_local_time_text(out, t);
    return out;
}

}  // namespace corvane
