// The operating system's font files the UI falls back to for characters its
// embedded fonts lack: Segoe UI, then Segoe UI Symbol. Where the system has
// no Segoe fonts (Linux), DejaVu Sans stands in for both.
#pragma once

#include <string>
#include <vector>

namespace corvane {

struct SystemFontFile {
    std::string name;  // "segoe-ui" or "segoe-ui-symbol"
    std::string path;  // UTF-8; the file may be missing
};

// The fallback font files in the order they are tried. Never fails: a
// missing file is the reader's to skip.
std::vector<SystemFontFile> system_font_files();

}  // namespace corvane
