// A zone's UTC offsets, kept between its transitions: converting many
// instants (a table of times, a whole CSV export) asks the zone rules once
// per span of constant offset instead of once per instant.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/datetime.h"
#include "platform/local_time.h"

namespace corvane {

class ZoneOffsets {
  public:
    // The rules of the zone `zone_id` ("Europe/Paris", "UTC"); an id the
    // rules do not know gives UTC's.
    explicit ZoneOffsets(std::string_view zone_id);
    ~ZoneOffsets();
    ZoneOffsets(ZoneOffsets&&) noexcept;
    ZoneOffsets& operator=(ZoneOffsets&&) noexcept;

    // `t` as a wall-clock reading in the zone, to the second (the fraction
    // dropped), with the offset in force at `t`: the same as asking the
    // zone rules at `t` itself. None when the rules cannot cover the
    // instant (beyond 2^53 milliseconds from 1970) or cannot be read.
    std::optional<ClockReading> reading(const UtcDateTime& t);
    std::optional<ClockReading> reading_at(std::int64_t unix_seconds);

    // Whether the zone's rules could be opened (else every reading is none).
    bool has_rules() const { return calendar_ != nullptr; }

    // How many spans of constant offset have been read from the rules.
    std::size_t spans_read() const { return spans_.size(); }

  private:
    struct Span {
        std::int64_t begin = 0;  // first second of the span
        std::int64_t end = 0;    // first second after it
        std::int32_t offset = 0;
        bool dst = false;
    };
    struct Closer {
        void operator()(void* calendar) const;  // an ICU UCalendar
    };
    std::optional<Span> read_span(std::int64_t seconds);

    std::unique_ptr<void, Closer> calendar_;
    std::vector<Span> spans_;  // disjoint, ascending by begin
    std::size_t last_ = 0;     // the span that answered last: rows come in runs
};

}  // namespace corvane
