#define GLFW_EXPOSE_NATIVE_WIN32
#include <windows.h>
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include "platform/window_alive.h"

namespace corvane {

bool window_alive(GLFWwindow* window) { return IsWindow(glfwGetWin32Window(window)) != 0; }

}  // namespace corvane
