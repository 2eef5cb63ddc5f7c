// Where the kit's colours enter Dear ImGui.
//
// The palette stores premultiplied colours: what a colour puts on screen is
// its bytes plus the backdrop times (1 - alpha). Dear ImGui blends straight
// (unmultiplied) colours: colour times alpha plus the backdrop times
// (1 - alpha). The conversion divides each channel by alpha, so both rules
// put the same result on screen, and opaque colours pass unchanged.
//
// A colour premultiplied in linear light (accent_wash) can hold a channel
// larger than its alpha, which no straight colour of that alpha reaches. Such
// a colour is given the smallest alpha that can carry it (its largest
// channel): it then draws exactly right over black and lets a little less of
// the backdrop through elsewhere. Over the dark theme's backgrounds that is
// off by at most 5 levels a channel. Over the light theme's near-white ones,
// where the premultiplied sum saturates at white anyway, the wash comes out
// a little deeper (up to about 30 levels in red and blue) but keeps its hue.
// A fully transparent colour is transparent black.
#pragma once

#include <imgui.h>

#include "theme/palette.h"

namespace corvane {

// The straight-alpha form of a premultiplied colour, as 0..1 floats.
ImVec4 to_imgui_vec4(Color32 c);

// The same, packed the way ImGui's draw lists take it.
ImU32 to_imgui_u32(Color32 c);

// The packed colour faded by the current style's alpha, as ImGui's own
// widgets are (a disabled region draws at the style's DisabledAlpha). Needs a
// current ImGui context.
ImU32 draw_color(Color32 c);

}  // namespace corvane
