// Named item rectangles, for tests that drive the real window from outside.
//
// When the environment variable CORVANE_ITEM_RECTS names a file, the program
// writes there the rectangles of the named items of the last frame, one line
// each, sorted by name:
//     NAME X Y WIDTH HEIGHT
// in pixels from the top-left corner of the window's inner area (what
// `xdotool mousemove --window` takes), as whole numbers. The file is written
// only when the set changed, and always whole: a new file beside it is renamed
// over it, so a reader sees the old text or the new one, never a part.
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

// The file's text for `rects`.
std::string item_rects_text(const ItemRects& rects);

// Writes `rects` to `file` whole, as described above. Error: the cause.
std::expected<void, std::string> write_item_rects(const std::filesystem::path& file,
                                                  const ItemRects& rects);

// One frame's named items, written when the set differs from the last one
// written (the first frame is always written, even when it names nothing).
// No ImGui here: the hooks below feed it.
class ItemRectLog {
  public:
    explicit ItemRectLog(std::filesystem::path file) : file_(std::move(file)) {}
    void note(std::string_view name, ItemRect rect);
    // Ends the frame: writes when changed, then starts an empty set. Returns
    // whether it wrote. A failed write is tried again at the next frame.
    bool end_frame();

  private:
    std::filesystem::path file_;
    ItemRects frame_;
    ItemRects written_;
    bool wrote_once_ = false;
};

// When CORVANE_ITEM_RECTS is set, hooks `context` so that the end of each of
// its frames writes the frame's named items to that file. Call once, after the
// context is made and before its first frame. The hook ends with the context.
void enable_item_rects(ImGuiContext* context);

// Notes the last item drawn (ImGui's last item rectangle) under `name`. Does
// nothing unless enable_item_rects hooked the current context.
void note_item_rect(std::string_view name);

}  // namespace corvane
