// The icon font's code points the kit and its host draw, as UTF-8 text. Only
// these are baked into the font atlas: add a new icon here to make it render.
#pragma once

#include <array>

namespace corvane::icons {

inline constexpr const char* MAGNIFYING_GLASS = "\uE30C";
inline constexpr const char* ARROW_CLOCKWISE = "\uE036";
inline constexpr const char* FOLDER_OPEN = "\uE256";
inline constexpr const char* FILE_MAGNIFYING_GLASS = "\uE238";
inline constexpr const char* FOLDER = "\uE24A";
inline constexpr const char* EXPORT = "\uEAF0";
inline constexpr const char* GEAR = "\uE270";
inline constexpr const char* FLOPPY_DISK = "\uE248";
inline constexpr const char* CARET_RIGHT = "\uE13A";
inline constexpr const char* CARET_LEFT = "\uE138";
inline constexpr const char* INFO = "\uE2CE";
inline constexpr const char* SUN = "\uE472";
inline constexpr const char* MOON = "\uE330";

// The same code points, for the font atlas.
inline constexpr std::array<char32_t, 13> CODEPOINTS{
    0xE30C, 0xE036, 0xE256, 0xE238, 0xE24A, 0xE2CE, 0xEAF0,
    0xE270, 0xE248, 0xE13A, 0xE138, 0xE472, 0xE330,
};

}  // namespace corvane::icons
