// The application object handed to the window runner.
#pragma once

#include <memory>

#include "main/model/viewer_app.h"
#include "platform/window_runner.h"

namespace corvane {

inline constexpr const char* APP_NAME = "Corvane Browser Viewer";

// The window options of the viewer: title, sizes and icon.
WindowOptions viewer_window_options();

// The creator: reads the theme choice, installs fonts, applies the theme,
// builds the About state and the initial ViewerApp. Cannot fail.
ViewerApp new_viewer_app(CreationContext& creation);

// The save callback: stores the theme choice.
void save_viewer_app(const ViewerApp& app, KeyValueStorage* storage);

// Wraps a ViewerApp as the runner's application object.
std::unique_ptr<App> make_app_object(CreationContext& creation);

}  // namespace corvane
