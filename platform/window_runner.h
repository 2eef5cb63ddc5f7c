// The native window runner: one GLFW window with an OpenGL 3 context and a
// Dear ImGui context, driven by an event loop on the calling thread.
//
// The loop sleeps until input arrives or until the earliest requested repaint
// is due. Repaints may be requested from any thread through a RepaintHandle;
// a request from another thread wakes the loop at once (glfwPostEmptyEvent is
// thread-safe), a delayed one wakes it when the delay has passed. The runner
// keeps no persistent storage: no imgui.ini is read or written, the creator
// gets no storage and the app's save callback is never called.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/repaint.h"

struct ImGuiContext;

namespace corvane {

struct KeyValueStorage;

// What a frame and the creator get: the ImGui context of the window and the
// repaint handle.
struct UiContext {
    ImGuiContext* imgui = nullptr;
    RepaintHandle repaint;
};

struct CreationContext {
    UiContext ui;
    KeyValueStorage* storage = nullptr;  // always null: the runner keeps no storage
};

// What the window showed once a frame was on screen, for tests that drive
// it from outside and wait for what it shows instead of sleeping.
struct FrameShown {
    // The last pointer position the window took in, in window coordinates
    // (whole pixels from the inner area's top-left corner); -1 before the
    // first. Events are taken in order, so once it reads a position the test
    // moved to last, everything sent before that move has been taken in.
    int pointer_x = -1, pointer_y = -1;
    // No frame is owed to input, no key waits in the queue and no repaint is
    // due now: what the input taken in so far changed is on screen. Work that
    // ends later (a scan, a worker) draws when it ends.
    bool settled = false;
};

// The application object: the only object with callbacks.
class App {
  public:
    virtual ~App() = default;
    virtual void update(UiContext& ui) = 0;
    // Called before each frame, outside it (the font atlas may change
    // here). When it leaves the atlas's texture id null, the runner uploads
    // the atlas again before the frame.
    virtual void between_frames(UiContext& ui) { (void)ui; }
    virtual void save(KeyValueStorage* storage) { (void)storage; }
    // Called after each frame was put on screen.
    virtual void frame_shown(const FrameShown& shown) { (void)shown; }
};

// Sizes are in points: the runner multiplies them by the window's content
// scale (the display's scale setting) and follows it when it changes.
struct WindowOptions {
    std::string title;
    float inner_width = 800, inner_height = 600;
    float min_width = 0, min_height = 0;
    std::uint32_t icon_width = 0, icon_height = 0;
    std::vector<std::uint8_t> icon_rgba;  // empty for no icon
};

using AppCreator = std::function<std::unique_ptr<App>(CreationContext&)>;

// Opens the window, calls `create` once before the first frame and then the
// app's update for every frame until the window is closed. Returns the
// description of the failure when the window or its context cannot be made.
std::expected<void, std::string> run_native(const std::string& app_name,
                                            const WindowOptions& options, const AppCreator& create);

}  // namespace corvane
