// Whether the runner's window still exists on the screen.
#pragma once

struct GLFWwindow;

namespace corvane {

// False once the window is gone though nobody closed it through the runner:
// another client destroyed it (X11: XDestroyWindow, `xdotool windowclose`;
// Windows: the handle no longer names a window). GLFW then reads sizes out
// of a reply that never came.
bool window_alive(GLFWwindow* window);

}  // namespace corvane
