// The runner's window and display going away behind its back.
#pragma once

struct GLFWwindow;

namespace corvane {

// False once the window is gone though nobody closed it through the runner:
// another client destroyed it (X11: XDestroyWindow, `xdotool windowclose`;
// Windows: the handle no longer names a window). GLFW then reads sizes out
// of a reply that never came.
bool window_alive(GLFWwindow* window);

// Makes the loss of the display (X11: the server went away, which Xlib and
// GDK answer by ending the process at once, past the exit path) remove the
// live temporary files first (platform/temp_file.h). Call after the window
// system is set up. Windows has no such way out: a no-op there.
void remove_copies_when_display_lost();

}  // namespace corvane
