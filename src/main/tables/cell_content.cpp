/*
 * Turns a model cell look into the frame's palette colour and font family, and reduces text to
 * what one row line can show.
 */
#include "main/tables/cell_content.h"

namespace corvane {

// CellTone::Text breaks out to the final return, as does any value outside the listed cases.
Color32 tone_color(const Palette& p, CellTone tone) {
    switch (tone) {
        case CellTone::TextMuted:
            return p.text_muted;
        case CellTone::Accent:
            return p.accent;
        case CellTone::Link:
            return p.blue;
        case CellTone::Green:
            return p.green;
        case CellTone::Red:
            return p.red;
        case CellTone::Text:
            break;
    }
    return p.text;
}

CellContent cell_content(const Palette& p, CellLook look) {
    const FontFamily family =
        look.font == CellFont::Monospace ? FontFamily::Monospace : FontFamily::Proportional;
    // `look` is taken by value, so its strings are moved, not copied.
    return {std::move(look.text),     family,     look.size,
            tone_color(p, look.tone), look.sense, std::move(look.hover_text)};
}

OneLine one_line(std::string_view text) {
    OneLine out;
    // "\r\n" is a set of characters: the cut falls at the first CR or LF. npos keeps the whole
    // text, since substr(0, npos) takes everything.
    const std::size_t end = text.find_first_of("\r\n");
    out.cut = end != std::string_view::npos;
    out.text.assign(text.substr(0, end));
    for (char& c : out.text)
        if (c == '\t') c = ' ';
    return out;
}

}  // namespace corvane
