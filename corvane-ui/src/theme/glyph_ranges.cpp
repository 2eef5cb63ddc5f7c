#include "theme/glyph_ranges.h"

#include <array>
#include <cstddef>

#include "theme/icons.h"

namespace corvane {

namespace {

constexpr ImWchar TEXT_RANGES[] = {
    0x0020, 0x007E,                  // Basic Latin (the C1 controls 0x7F-0x9F stay out)
    0x00A0, 0x00FF,                  // Latin-1 Supplement
    0x2000, 0x206F,                  // General Punctuation: the em dash, the ellipsis
    0x25B2, 0x25B2,                  // sort arrows
    0x25BC, 0x25BC, 0x25BE, 0x25BE,  // the combo box's arrow
    0x25CB, 0x25CB,                  // enabled / disabled circles
    0x25CF, 0x25CF, 0x26A0, 0x26A0,  // the warnings header
    0xFFFD, 0xFFFD,                  // what undecodable path bytes become
    0,
};

constexpr auto make_icon_ranges() {
    std::array<ImWchar, icons::CODEPOINTS.size() * 2 + 1> r{};
    for (std::size_t i = 0; i < icons::CODEPOINTS.size(); ++i)
        r[2 * i] = r[2 * i + 1] = static_cast<ImWchar>(icons::CODEPOINTS[i]);
    return r;
}
constexpr auto ICON_RANGES = make_icon_ranges();

}  // namespace

const ImWchar* text_ranges() { return TEXT_RANGES; }
const ImWchar* icon_ranges() { return ICON_RANGES.data(); }

}  // namespace corvane
