#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <atomic>
#include <cmath>
#include <string>

#include "platform/display_scale.h"
#include "platform/frame_schedule.h"
#include "platform/key_queue.h"
#include "platform/window_alive.h"
#include "platform/window_runner.h"

namespace corvane {
namespace {

std::string g_last_error;
std::atomic<bool> g_had_input{false};

void on_error(int code, const char* description) {
    g_last_error = description ? description : ("GLFW error " + std::to_string(code));
}

// Pointer moves, resizes and exposes do not reach ImGui's own callbacks in
// this backend version; these only mark that the loop woke for input. The
// backend installs its callbacks after ours and chains to them.
void mark_input() { g_had_input = true; }
// The last pointer position taken in, in window coordinates (FrameShown).
double g_pointer_x = -1, g_pointer_y = -1;
void on_cursor(GLFWwindow*, double x, double y) {
    g_pointer_x = x;
    g_pointer_y = y;
    mark_input();
}
void on_size(GLFWwindow*, int, int) { mark_input(); }
void on_refresh(GLFWwindow*) { mark_input(); }
void on_button(GLFWwindow*, int, int, int) { mark_input(); }
void on_scroll(GLFWwindow*, double, double) { mark_input(); }
void on_key(GLFWwindow*, int, int, int, int) { mark_input(); }
void on_char(GLFWwindow*, unsigned int) { mark_input(); }

// Keys and characters go through a queue instead of the backend's own
// callbacks, which would lose a press and release that come in one frame.
KeyQueue g_keys;
void queue_key(GLFWwindow*, int key, int, int action, int) {
    mark_input();
    g_keys.push({InputEvent::Kind::Key, key, action != GLFW_RELEASE, 0});
}
void queue_char(GLFWwindow*, unsigned int ch) {
    mark_input();
    g_keys.push({InputEvent::Kind::Char, 0, false, ch});
}

void hand_keys_to_imgui() {
    if (g_keys.empty()) return;
    ImGuiIO& io = ImGui::GetIO();
    for (const InputEvent& e : g_keys.next_frame()) {
        if (e.kind == InputEvent::Kind::Char) {
            io.AddInputCharacter(e.ch);
        } else if (e.key >= 0 && e.key < IM_ARRAYSIZE(io.KeysDown)) {
            io.KeysDown[e.key] = e.down;
        }
    }
    const auto down = [&](int a, int b) { return io.KeysDown[a] || io.KeysDown[b]; };
    io.KeyCtrl = down(GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL);
    io.KeyShift = down(GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT);
    io.KeyAlt = down(GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT);
    io.KeySuper = down(GLFW_KEY_LEFT_SUPER, GLFW_KEY_RIGHT_SUPER);
}

// The window's points, coordinates and pixels now (display_scale.h).
DisplayMetrics metrics_of(GLFWwindow* window) {
    int w = 0, h = 0, fw = 0, fh = 0;
    float sx = 1, sy = 1;
    glfwGetWindowSize(window, &w, &h);
    glfwGetFramebufferSize(window, &fw, &fh);
    glfwGetWindowContentScale(window, &sx, &sy);
    return display_metrics(w, h, fw, fh, sx);
}

// ImGui works in points; the backend gives it screen coordinates.
void give_metrics_to_imgui(const DisplayMetrics& m, bool mouse_too) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(m.width, m.height);
    io.DisplayFramebufferScale = ImVec2(m.pixels_per_point_x, m.pixels_per_point_y);
    if (mouse_too && ImGui::IsMousePosValid(&io.MousePos))
        io.MousePos =
            ImVec2(io.MousePos.x / m.coords_per_point, io.MousePos.y / m.coords_per_point);
}

const WindowOptions* g_options = nullptr;
void apply_size_limits(GLFWwindow* window) {
    if (!g_options || (g_options->min_width <= 0 && g_options->min_height <= 0)) return;
    const CoordSize min =
        points_to_coords(g_options->min_width, g_options->min_height, metrics_of(window));
    glfwSetWindowSizeLimits(window, min.width, min.height, GLFW_DONT_CARE, GLFW_DONT_CARE);
}
// Moved to a monitor of another scale: GLFW resizes the window itself (the
// window is created to scale with its monitor); the limits follow here and
// the fonts at the next frame.
void on_content_scale(GLFWwindow* window, float, float) {
    mark_input();
    apply_size_limits(window);
}
void on_focus(GLFWwindow*, int) { mark_input(); }
void on_enter(GLFWwindow*, int) { mark_input(); }

std::string failure(const char* what) { return g_last_error.empty() ? what : g_last_error; }

// Each part of the set-up is undone by its owner's destructor, so every way
// out of run_native tears down what was made, in the reverse order.
struct GlfwLibrary {
    bool ready = glfwInit() == GLFW_TRUE;
    ~GlfwLibrary() {
        if (ready) glfwTerminate();
    }
};

struct Window {
    GLFWwindow* handle = nullptr;
    ~Window() {
        if (handle) glfwDestroyWindow(handle);
    }
};

struct ImGuiSession {
    ImGuiContext* context = ImGui::CreateContext();
    ~ImGuiSession() { ImGui::DestroyContext(context); }
};

struct GlfwBackend {
    bool ready = false;
    ~GlfwBackend() {
        if (ready) ImGui_ImplGlfw_Shutdown();
    }
};

struct OpenGlBackend {
    bool ready = false;
    ~OpenGlBackend() {
        if (ready) ImGui_ImplOpenGL3_Shutdown();
    }
};

// Workers may still hold the repaint handle after the window is gone; from
// then on their requests must not reach GLFW.
struct WakeHook {
    RepaintHandle repaint;
    ~WakeHook() { repaint.set_wake(nullptr); }
};

GLFWwindow* open_window(const std::string& app_name, const WindowOptions& options) {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, app_name.c_str());
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, app_name.c_str());
    // The inner size is in points: created at the monitor's content scale.
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    GLFWwindow* window = glfwCreateWindow(static_cast<int>(options.inner_width),
                                          static_cast<int>(options.inner_height),
                                          options.title.c_str(), nullptr, nullptr);
    if (!window) return nullptr;
    g_options = &options;
    apply_size_limits(window);
    glfwSetWindowContentScaleCallback(window, on_content_scale);
    if (!options.icon_rgba.empty()) {
        GLFWimage image{static_cast<int>(options.icon_width), static_cast<int>(options.icon_height),
                        const_cast<unsigned char*>(options.icon_rgba.data())};
        glfwSetWindowIcon(window, 1, &image);
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);

    glfwSetCursorPosCallback(window, on_cursor);
    glfwSetWindowSizeCallback(window, on_size);
    glfwSetWindowRefreshCallback(window, on_refresh);
    glfwSetMouseButtonCallback(window, on_button);
    glfwSetScrollCallback(window, on_scroll);
    glfwSetKeyCallback(window, on_key);
    glfwSetCharCallback(window, on_char);
    glfwSetWindowFocusCallback(window, on_focus);
    glfwSetCursorEnterCallback(window, on_enter);
    return window;
}

void wait_for_events(const FrameSchedule::Wait& wait) {
    switch (wait.kind) {
        case FrameSchedule::Wait::Kind::Poll:
            glfwPollEvents();
            return;
        case FrameSchedule::Wait::Kind::Until: {
            double seconds =
                std::chrono::duration<double>(wait.until - FrameSchedule::Clock::now()).count();
            if (seconds > 0)
                glfwWaitEventsTimeout(seconds);
            else
                glfwPollEvents();
            return;
        }
        case FrameSchedule::Wait::Kind::Forever:
            glfwWaitEvents();
            return;
    }
}

// A window another client destroyed (xdotool windowclose), or one the
// system reports with a negative size, is a closed window, never a frame.
bool window_gone(GLFWwindow* window) {
    if (!window_alive(window)) return true;
    int w = 0, h = 0, fw = 0, fh = 0;
    glfwGetWindowSize(window, &w, &h);
    glfwGetFramebufferSize(window, &fw, &fh);
    return w < 0 || h < 0 || fw < 0 || fh < 0;
}

void draw_frame(GLFWwindow* window, App& app, UiContext& ui, bool first) {
    const DisplayMetrics metrics = metrics_of(window);
    give_metrics_to_imgui(metrics, false);
    app.between_frames(ui);
    // A rebuilt atlas; before the first frame the renderer makes its own.
    if (!first && ImGui::GetIO().Fonts->TexID == nullptr) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    give_metrics_to_imgui(metrics, true);
    hand_keys_to_imgui();
    // The window may go (see window_gone) between that check and this read.
    if (ImGui::GetIO().DisplaySize.x < 0 || ImGui::GetIO().DisplaySize.y < 0) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
        return;
    }
    ImGui::NewFrame();
    app.update(ui);
    ImGui::Render();
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(window);
}

// What the frame just put on screen showed of the input (FrameShown).
FrameShown frame_shown(const FrameSchedule& schedule, const RepaintHandle& repaint) {
    const auto due = repaint.due();
    const bool repaint_now = due && *due <= FrameSchedule::Clock::now();
    return {static_cast<int>(std::floor(g_pointer_x)), static_cast<int>(std::floor(g_pointer_y)),
            schedule.frames_owed() == 0 && g_keys.empty() && !repaint_now};
}

}  // namespace

std::expected<void, std::string> run_native(const std::string& app_name,
                                            const WindowOptions& options,
                                            const AppCreator& create) {
    glfwSetErrorCallback(on_error);
    GlfwLibrary glfw;
    if (!glfw.ready) return std::unexpected(failure("could not initialise the windowing system"));
    remove_copies_when_display_lost();
    Window window{open_window(app_name, options)};
    if (!window.handle) return std::unexpected(failure("could not create the window"));

    IMGUI_CHECKVERSION();
    ImGuiSession imgui;
    ImGui::GetIO().IniFilename = nullptr;  // no persistent storage
    ImGui::GetIO().LogFilename = nullptr;
    GlfwBackend glfw_backend{ImGui_ImplGlfw_InitForOpenGL(window.handle, true)};
    if (!glfw_backend.ready)
        return std::unexpected(failure("could not set up the toolkit for the window"));
    glfwSetKeyCallback(window.handle, queue_key);
    glfwSetCharCallback(window.handle, queue_char);
    // The creator bakes the fonts at the window's scale.
    give_metrics_to_imgui(metrics_of(window.handle), false);
    OpenGlBackend opengl_backend{ImGui_ImplOpenGL3_Init("#version 150")};
    if (!opengl_backend.ready)
        return std::unexpected(failure("could not set up the toolkit's OpenGL renderer"));

    WakeHook wake{RepaintHandle()};
    wake.repaint.set_wake([] { glfwPostEmptyEvent(); });
    CreationContext creation{UiContext{imgui.context, wake.repaint}, nullptr};
    // Declared last: the app goes before the toolkit and the window it drew in.
    std::unique_ptr<App> app = create(creation);

    UiContext ui{imgui.context, wake.repaint};
    FrameSchedule schedule;
    bool first = true;
    while (!glfwWindowShouldClose(window.handle)) {
        // Queued keys are input still to hand over: no waiting for more.
        if (!g_keys.empty()) wake.repaint.request_repaint();
        wait_for_events(schedule.wait_before_next(wake.repaint.due(), FrameSchedule::Clock::now()));
        if (glfwWindowShouldClose(window.handle)) break;
        const bool input = g_had_input.exchange(false) || !g_keys.empty();
        if (!schedule.frame_now(input, wake.repaint.due(), FrameSchedule::Clock::now())) continue;
        if (window_gone(window.handle)) break;
        wake.repaint.take_pending();
        draw_frame(window.handle, *app, ui, first);
        first = false;
        app->frame_shown(frame_shown(schedule, wake.repaint));
    }
    // Closed: the window goes from the screen now, before the app object
    // (which may wait a moment for its workers) and the toolkit are torn down.
    glfwHideWindow(window.handle);
    return {};
}

}  // namespace corvane
