// A headless Dear ImGui harness: a context with no window and no GPU that
// runs frames, moves the pointer, clicks and types, so panels and widgets can
// be driven and checked by state and by the rectangles ImGui recorded.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>

#include "platform/window_runner.h"

namespace corvane::test {

class Harness {
  public:
    // A context of `width` x `height` points with the toolkit's default font
    // (no fonts installed yet; call ui().imgui with install_fonts for the kit's).
    explicit Harness(float width = 1240.f, float height = 780.f);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    UiContext& ui() { return ui_; }
    ImGuiContext* context() { return ctx_; }

    // Rebuilds the font atlas after fonts were added (headless: no texture).
    void build_fonts();

    // Runs one frame: NewFrame, `draw`, Render. Time advances by 1/60 s.
    void frame(const std::function<void()>& draw);

    // Input, taken by the next frame. Keys are the harness's own indices:
    // use key_index(ImGuiKey_*) to name a navigation key.
    void move_mouse(ImVec2 pos);
    void mouse_button(bool down, int button = 0);
    void type(const std::string& utf8);
    static int key_index(ImGuiKey key) { return 256 + key; }
    void key(ImGuiKey key, bool down);

    // Moves to `pos`, presses in one frame and releases in the next,
    // drawing `draw` in every frame (three frames in all).
    void click(ImVec2 pos, const std::function<void()>& draw);

    // Presses and releases `key` over two frames.
    void press(ImGuiKey key, const std::function<void()>& draw);

  private:
    ImGuiContext* ctx_ = nullptr;
    UiContext ui_;
};

// The rectangle of the last item drawn (call inside a frame, after the item).
ImRect last_item_rect();

}  // namespace corvane::test
