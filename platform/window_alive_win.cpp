/*
 * On Windows a window is alive while its native handle still names a window; display loss needs
 * nothing.
 */
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <windows.h>

#include "platform/window_alive.h"

namespace corvane {

bool window_alive(GLFWwindow* window) { return IsWindow(glfwGetWin32Window(window)) != 0; }

void remove_copies_when_display_lost() {}

}  // namespace corvane
