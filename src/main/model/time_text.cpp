/*
 * Formats wall-clock readings by appending straight into a caller's string, so one buffer can
 * gather many fields. The zone variants ask zone_reading first and fall back to the UTC reading,
 * then share one formatter.
 */
#include "main/model/time_text.h"

#include <charconv>

namespace corvane {
namespace {

// Pads with leading zeros up to min_width and never cuts digits: 7 with width 4 gives "0007",
// 12345 gives "12345". 24 bytes hold the 20 digits of any 64-bit value.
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

// Negates in unsigned arithmetic, so even the most negative int64 yields its magnitude without
// signed overflow.
std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

}  // namespace

void append_clock_reading(std::string& out, const ClockReading& r, char between,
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

std::string clock_reading_text(const ClockReading& reading) {
    std::string out;
    append_clock_reading(out, reading);
    return out;
}

void append_zone_time_text(std::string& out, const UtcDateTime& t, const DisplayZone& zone) {
    const std::optional<ClockReading> reading = zone_reading(zone, t);
    append_clock_reading(out, reading ? *reading : utc_reading(t));
}

std::string zone_time_text(const UtcDateTime& t, const DisplayZone& zone) {
    std::string out;
    append_zone_time_text(out, t, zone);
    return out;
}

}  // namespace corvane
