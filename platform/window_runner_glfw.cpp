#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <atomic>
#include <string>

#include "platform/frame_schedule.h"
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
void on_cursor(GLFWwindow*, double, double) { mark_input(); }
void on_size(GLFWwindow*, int, int) { mark_input(); }
void on_refresh(GLFWwindow*) { mark_input(); }
void on_button(GLFWwindow*, int, int, int) { mark_input(); }
void on_scroll(GLFWwindow*, double, double) { mark_input(); }
void on_key(GLFWwindow*, int, int, int, int) { mark_input(); }
void on_char(GLFWwindow*, unsigned int) { mark_input(); }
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
    GLFWwindow* window = glfwCreateWindow(static_cast<int>(options.inner_width),
                                          static_cast<int>(options.inner_height),
                                          options.title.c_str(), nullptr, nullptr);
    if (!window) return nullptr;
    if (options.min_width > 0 || options.min_height > 0) {
        glfwSetWindowSizeLimits(window, static_cast<int>(options.min_width),
                                static_cast<int>(options.min_height), GLFW_DONT_CARE,
                                GLFW_DONT_CARE);
    }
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

void draw_frame(GLFWwindow* window, App& app, UiContext& ui) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    // The window may go (see window_gone) between that check and this read.
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    if (size.x < 0 || size.y < 0) {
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
    while (!glfwWindowShouldClose(window.handle)) {
        wait_for_events(schedule.wait_before_next(wake.repaint.due(), FrameSchedule::Clock::now()));
        if (glfwWindowShouldClose(window.handle)) break;
        if (!schedule.frame_now(g_had_input.exchange(false), wake.repaint.due(),
                                FrameSchedule::Clock::now()))
            continue;
        if (window_gone(window.handle)) break;
        wake.repaint.take_pending();
        draw_frame(window.handle, *app, ui);
    }
    // Closed: the window goes from the screen now, before the app object
    // (which may wait a moment for its workers) and the toolkit are torn down.
    glfwHideWindow(window.handle);
    return {};
}

}  // namespace corvane
