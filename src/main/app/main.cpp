// The viewer's entry: opens the window and runs it until it is closed.
#include <cstdlib>
#include <string>

#include "main/app/app_object.h"
#include "platform/folder_picker.h"
#include "platform/icu_data.h"
#include "platform/run_folder.h"
#include "platform/temp_file.h"
#include "platform/user_message.h"

int main() {
    using namespace corvane;
    // Copies of the evidence that a run which was killed (or lost its
    // display) could not remove; a live run's folder is never touched.
    if (auto temp = temp_folder()) sweep_dead_runs(*temp);
    // Ways out that skip the end of main (Xlib's handler when the display
    // goes away calls exit) still remove this run's copies.
    std::atexit([] { remove_live_temp_files(); });
    // Without its data ICU still runs, its zones reading as UTC; say so.
    if (auto data = load_program_icu_data(); !data)
        show_user_message(MessageKind::Warning, APP_NAME,
                          "Warning: zone data unavailable: " + data.error());
    init_folder_picker();
    // The window is gone when this returns; a scan still running has been
    // asked to stop and waited for, briefly (the app object's end).
    auto result = run_native(APP_NAME, viewer_window_options(), make_app_object);
    // Whatever a scan that did not stop in time still holds goes now.
    remove_live_temp_files();
    if (!result) {
        show_user_message(MessageKind::Error, APP_NAME, "Error: " + result.error());
        return 1;
    }
    return 0;
}
