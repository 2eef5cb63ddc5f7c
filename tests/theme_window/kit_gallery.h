// Draws every kit widget once, filling the current display.
#pragma once

#include "theme/palette.h"

namespace corvane::test {

void draw_kit_gallery(const Palette& p, bool light);

}  // namespace corvane::test
