// The card frame around the filter and around the table area: 14 points of
// margin left and right and 12 top and bottom, corner radius 8, a 1-point
// `border` outline, filled with `surface`. A card spans the width left in the
// region and is as tall as what is drawn inside it.
#pragma once

#include <imgui.h>

#include "theme/palette.h"

namespace corvane {

inline constexpr float CARD_MARGIN_X = 14.f;
inline constexpr float CARD_MARGIN_Y = 12.f;
inline constexpr float CARD_RADIUS = 8.f;

// What a card keeps between its begin and its end. Draw the contents between
// begin_card and end_card, in the same window; cards do not nest.
struct CardScope {
    ImDrawListSplitter splitter;
    ImVec2 min;
    float width = 0;
    float saved_work_max_x = 0, saved_content_max_x = 0;
};

// Starts a card at the cursor: the contents go to its inner region, whose
// available width ends at the card's right margin.
void begin_card(CardScope& card);

// Closes the card, paints its frame behind the contents and takes the whole
// card from the layout as one item.
void end_card(CardScope& card, const Palette& p);

}  // namespace corvane
