#include <gtk/gtk.h>

#include "platform/folder_picker.h"

namespace corvane {
namespace {
bool g_gtk_ready = false;

void drain_gtk_events() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}
}  // namespace

bool init_folder_picker() {
    // GTK must be set up before GLFW opens its own display connection.
    if (!g_gtk_ready) g_gtk_ready = gtk_init_check(nullptr, nullptr);
    return g_gtk_ready;
}

std::optional<std::filesystem::path> pick_folder(const std::string& title) {
    if (!g_gtk_ready) return std::nullopt;
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Select", "_Cancel");
    std::optional<std::filesystem::path> chosen;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            chosen = std::filesystem::path(name);
            g_free(name);
        }
    }
    g_object_unref(dialog);
    drain_gtk_events();  // let the dialog's window go away before the next frame
    return chosen;
}

}  // namespace corvane
