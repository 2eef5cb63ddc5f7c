// Where the panels' named controls were drawn in the latest frame, so that a
// test can point at them by name instead of by coordinates. GUI thread only;
// a name not drawn in the latest frame has no rectangle. Names are single
// words; each is also noted for the real-window tests (theme/item_rects.h).
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <string_view>

#include "theme/widgets.h"

namespace corvane {

// Names the rectangle of the item drawn last (or of `r`), in screen points.
void remember_item(std::string_view name);
void remember_item(std::string_view name, const Response& r);

// Where `name` was drawn in the latest frame and whether it was enabled, or
// none when it was not drawn.
struct RememberedItem {
    ImRect rect;
    bool enabled = true;
};
std::optional<RememberedItem> remembered_item(std::string_view name);

}  // namespace corvane
