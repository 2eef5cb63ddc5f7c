// The viewer's entry: opens the window and runs it until it is closed.
#include <cstdio>

#include "main/app/app_object.h"
#include "platform/folder_picker.h"

int main() {
    using namespace corvane;
    init_folder_picker();
    auto result = run_native(APP_NAME, viewer_window_options(), make_app_object);
    if (!result) {
        std::fprintf(stderr, "Error: %s\n", result.error().c_str());
        return 1;
    }
    return 0;
}
