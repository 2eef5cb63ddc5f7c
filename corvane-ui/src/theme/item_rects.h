// Named item rectangles, for tests that drive the real window from outside.
//
// When the environment variable CORVANE_ITEM_RECTS names a file, the program
// writes there the rectangles of the named items of the last frame, one line
// each, sorted by name:
//     NAME X Y WIDTH HEIGHT
// in pixels from the top-left corner of the window's inner area (what
// `xdotool mousemove --window` takes), as whole numbers. In the running
// program the file tells of the last frame put on screen, and a first line
// comes before the items (the window runner's FrameShown):
//     @shown POINTER_X POINTER_Y SETTLED
// the last pointer position the window took in (-1 -1 before the first), in
// the same pixels, and SETTLED 1 when what the input taken in so far changed
// is on screen, else 0. A test moves the pointer somewhere new after its
// input and waits for that position with SETTLED 1: events are taken in
// order, so its input has then been taken in and drawn. Without a runner (a
// headless context) the file tells of the last frame ended, with no such
// line. The file is written only when its text changed, and always whole: a
// new file beside it is renamed over it, so a reader sees the old text or
// the new one, never a part.
// Unset, nothing is hooked, noted or written.
//
// Drawing code names an item by calling note_item_rect right after drawing
// it. Names are single words without spaces (for example "scan_computer");
// an item drawn twice under one name keeps its last rectangle, and items
// ImGui did not draw because they were clipped away are left out.
#pragma once

#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct ImGuiContext;

namespace corvane {

inline constexpr const char* ITEM_RECTS_ENV = "CORVANE_ITEM_RECTS";

struct ItemRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ItemRect&) const = default;
};

using ItemRects = std::map<std::string, ItemRect, std::less<>>;

// The first line's facts: what the window showed of its input.
struct ShownFacts {
    int pointer_x = -1, pointer_y = -1;
    bool settled = false;
    bool operator==(const ShownFacts&) const = default;
};

// The file's text for `rects`, after the "@shown" line when `shown` is set.
std::string item_rects_text(const ItemRects& rects,
                            const std::optional<ShownFacts>& shown = std::nullopt);

// Writes `text` to `file` whole, as described above. Error: the cause.
std::expected<void, std::string> write_item_rects(const std::filesystem::path& file,
                                                  const std::string& text);

// The last frame's named items and the last facts shown, written when the
// text differs from the one last written (the first frame is always
// written, even when it names nothing): at the end of each frame until the
// first facts come, from then on when facts come. No ImGui here: the hooks
// below feed it.
class ItemRectLog {
  public:
    explicit ItemRectLog(std::filesystem::path file) : file_(std::move(file)) {}
    void note(std::string_view name, ItemRect rect);
    // Ends the frame: its items replace the last frame's, then an empty set
    // starts. Returns whether it wrote. A failed write is tried again at the
    // next chance to write.
    bool end_frame();
    // The last frame ended is on screen and shows `facts`; returns whether
    // it wrote.
    bool frame_shown(ShownFacts facts);

  private:
    bool write_if_changed();

    std::filesystem::path file_;
    ItemRects frame_;
    ItemRects last_frame_;
    std::optional<ShownFacts> shown_;
    std::string written_;
    bool wrote_once_ = false;
};

// When CORVANE_ITEM_RECTS is set, hooks `context` so that the end of each of
// its frames writes the frame's named items to that file. Call once, after the
// context is made and before its first frame. The hook ends with the context.
void enable_item_rects(ImGuiContext* context);

// Notes the last item drawn (ImGui's last item rectangle) under `name`. Does
// nothing unless enable_item_rects hooked the current context.
void note_item_rect(std::string_view name);

// The window runner put a frame on screen showing `facts` (its FrameShown);
// called outside the frame. Does nothing unless enable_item_rects hooked a
// context.
void note_frame_shown(ShownFacts facts);

}  // namespace corvane
