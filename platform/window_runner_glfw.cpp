#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <atomic>
#include <string>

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

std::string failure(const char* what) {
    std::string cause = g_last_error.empty() ? what : g_last_error;
    return cause;
}

}  // namespace

std::expected<void, std::string> run_native(const std::string& app_name,
                                            const WindowOptions& options,
                                            const AppCreator& create) {
    glfwSetErrorCallback(on_error);
    if (!glfwInit()) return std::unexpected(failure("could not initialise the windowing system"));

    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 2);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, app_name.c_str());
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, app_name.c_str());
    GLFWwindow* window = glfwCreateWindow(static_cast<int>(options.inner_width),
                                          static_cast<int>(options.inner_height),
                                          options.title.c_str(), nullptr, nullptr);
    if (!window) {
        std::string cause = failure("could not create the window");
        glfwTerminate();
        return std::unexpected(cause);
    }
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

    IMGUI_CHECKVERSION();
    ImGuiContext* imgui = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no persistent storage
    ImGui::GetIO().LogFilename = nullptr;
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 150");

    RepaintHandle repaint;
    repaint.set_wake([] { glfwPostEmptyEvent(); });
    CreationContext creation{UiContext{imgui, repaint}, nullptr};
    std::unique_ptr<App> app = create(creation);

    UiContext ui{imgui, repaint};
    // The first frames run at once; after that a frame runs when input came
    // in or a requested repaint is due. Input is followed by two more frames:
    // ImGui reports a press and release that arrive together as a click one
    // frame later, and what that click changed is drawn one frame after that,
    // so a quick click never leaves a stale picture on screen.
    constexpr int kFramesAfterInput = 2;
    int extra_frames = kFramesAfterInput;
    while (!glfwWindowShouldClose(window)) {
        const bool need_frame = extra_frames > 0;
        if (need_frame) {
            glfwPollEvents();
        } else if (auto due = repaint.due()) {
            double seconds =
                std::chrono::duration<double>(*due - std::chrono::steady_clock::now()).count();
            if (seconds > 0)
                glfwWaitEventsTimeout(seconds);
            else
                glfwPollEvents();
        } else {
            glfwWaitEvents();
        }
        if (glfwWindowShouldClose(window)) break;
        bool input = g_had_input.exchange(false);
        auto due = repaint.due();
        bool due_now = due && *due <= std::chrono::steady_clock::now();
        if (!need_frame && !input && !due_now) continue;
        extra_frames = input ? kFramesAfterInput : extra_frames - 1;
        repaint.take_pending();

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        ImGui::NewFrame();
        app->update(ui);
        ImGui::Render();
        int w = 0, h = 0;
        glfwGetFramebufferSize(window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glfwSwapBuffers(window);
    }

    repaint.set_wake(nullptr);
    app.reset();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(imgui);
    glfwDestroyWindow(window);
    glfwTerminate();
    return {};
}

}  // namespace corvane
