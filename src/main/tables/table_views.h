// The artifact table views. The current tab's table is drawn into the
// current UI region, filling the space left in it, from the tab's filtered
// index list. A header click is returned, for the frame to apply after
// everything is drawn (the new order shows from the next frame).
#pragma once

#include <optional>

#include "main/model/viewer_app.h"
#include "theme/palette.h"

namespace corvane {

std::optional<SortKey> draw_current_table(const ViewerApp& app, const Palette& pal);

}  // namespace corvane
