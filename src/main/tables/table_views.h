// The four artifact table views. Each draws its table into the current UI
// region, filling the space left in it, from the tab's filtered index list,
// and applies a header click after the table (the new order shows from the
// next frame).
#pragma once

#include "main/model/viewer_app.h"
#include "theme/palette.h"

namespace corvane {

void history_table(ViewerApp& app, const Palette& pal);
void bookmarks_table(ViewerApp& app, const Palette& pal);
void downloads_table(ViewerApp& app, const Palette& pal);
void extensions_table(ViewerApp& app, const Palette& pal);

}  // namespace corvane
