// The viewer's entry: opens the window and runs it until it is closed.
#include <cstdio>

#include "main/app/app_object.h"
#include "platform/folder_picker.h"
#include "platform/icu_data.h"
#include "platform/temp_file.h"

int main() {
    using namespace corvane;
    // Without its data ICU still runs, its zones reading as UTC; say so.
    if (auto data = load_program_icu_data(); !data)
        std::fprintf(stderr, "Warning: zone data unavailable: %s\n", data.error().c_str());
    init_folder_picker();
    auto result = run_native(APP_NAME, viewer_window_options(), make_app_object);
    // Closing never waits for a scan; a scan still running ends with the
    // process, before its copies of the evidence are removed. Remove them here.
    remove_live_temp_files();
    if (!result) {
        std::fprintf(stderr, "Error: %s\n", result.error().c_str());
        return 1;
    }
    return 0;
}
