#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>

#include <atomic>

#include "platform/window_alive.h"

namespace corvane {
namespace {

std::atomic<bool> g_failed{false};

int note_failure(Display*, XErrorEvent*) {
    g_failed = true;
    return 0;
}

}  // namespace

bool window_alive(GLFWwindow* window) {
    Display* display = glfwGetX11Display();
    if (!display) return true;
    // Our own handler for this one request: the one in place (GDK's, or
    // Xlib's, which ends the process) must not see the BadWindow.
    XSync(display, False);
    g_failed = false;
    XErrorHandler previous = XSetErrorHandler(note_failure);
    XWindowAttributes attributes;
    const Status ok = XGetWindowAttributes(display, glfwGetX11Window(window), &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    return ok != 0 && !g_failed;
}

}  // namespace corvane
