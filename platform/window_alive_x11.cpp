#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdlib>

#include "platform/temp_file.h"
#include "platform/window_alive.h"

namespace corvane {
namespace {

std::atomic<bool> g_failed{false};

int note_failure(Display*, XErrorEvent*) {
    g_failed = true;
    return 0;
}

XIOErrorHandler g_previous_io_handler = nullptr;

int on_display_lost(Display* display) {
    remove_live_temp_files();
    if (g_previous_io_handler) return g_previous_io_handler(display);
    std::_Exit(1);
}

}  // namespace

void remove_copies_when_display_lost() {
    XIOErrorHandler previous = XSetIOErrorHandler(on_display_lost);
    if (previous != on_display_lost) g_previous_io_handler = previous;
}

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
