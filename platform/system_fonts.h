// The operating system's fonts the UI falls back to for characters its
// embedded fonts lack: first Segoe UI and Segoe UI Symbol (where the system
// has no Segoe fonts, as on Linux, DejaVu Sans stands in for both), then, for
// what those lack, the fonts the system itself falls back to for a character.
#pragma once

#include <string>
#include <vector>

namespace corvane {

struct SystemFontFile {
    std::string name;  // "segoe-ui" or "segoe-ui-symbol"
    std::string path;  // UTF-8; the file may be missing
};

// The two fixed fallback font files in the order they are tried. Never
// fails: a missing file is the reader's to skip.
std::vector<SystemFontFile> system_font_files();

// One face of a font file: `index` picks the face of a collection (.ttc).
struct FontFace {
    std::string path;  // UTF-8
    int index = 0;
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// Font faces of the system that may draw `cp`, best first, for the reader
// to open and check (a face listed here may still lack it, or be missing).
// Linux: the fonts fontconfig finds with the character, in its order for
// sans-serif text. Windows: the fonts Windows ships per script that are
// present in its fonts folder. Empty when the system knows none. Never
// fails; GUI thread only.
std::vector<FontFace> fallback_faces_for(char32_t cp);

}  // namespace corvane
