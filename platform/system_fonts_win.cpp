#include <shlobj.h>
#include <windows.h>

#include "platform/system_fonts.h"
#include "platform/wide_text_win.h"

namespace corvane {
namespace {

// The fonts folder as the shell knows it, else the one under the Windows folder.
std::string fonts_folder() {
    wchar_t* known = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &known)) && known)
        folder = to_utf8(known);
    CoTaskMemFree(known);
    if (!folder.empty()) return folder;
    wchar_t windows[MAX_PATH];
    const UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
    if (n > 0 && n < MAX_PATH) return to_utf8(std::wstring_view(windows, n)) + "\\Fonts";
    return "C:\\Windows\\Fonts";
}

}  // namespace

std::vector<SystemFontFile> system_font_files() {
    const std::string folder = fonts_folder();
    return {{"segoe-ui", folder + "\\segoeui.ttf"}, {"segoe-ui-symbol", folder + "\\seguisym.ttf"}};
}

}  // namespace corvane
