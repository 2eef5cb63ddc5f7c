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

// What Windows itself falls back to beyond Segoe UI: one font per script
// group it ships, in the order its own fallback prefers them for a Western
// user interface. Those present are listed; the reader checks each for the
// character and keeps the faces it opened, so the folder is looked at once.
std::vector<FontFace> fallback_faces_for(char32_t) {
    static const std::vector<FontFace> present = [] {
        static const char* const FILES[] = {
            "seguiemj.ttf",  // Segoe UI Emoji
            "seguihis.ttf",  // Segoe UI Historic
            "msyh.ttc",      // Microsoft YaHei: Simplified Chinese
            "msjh.ttc",      // Microsoft JhengHei: Traditional Chinese
            "YuGothR.ttc",   // Yu Gothic: Japanese
            "meiryo.ttc",    // Meiryo: Japanese on older systems
            "malgun.ttf",    // Malgun Gothic: Korean
            "simsun.ttc",    // SimSun: the wide CJK coverage of older systems
            "Nirmala.ttf",   // Nirmala UI: the scripts of India
            "ebrima.ttf",    // Ebrima: African scripts
            "gadugi.ttf",    // Gadugi: Cherokee, Unified Canadian Aboriginal
            "himalaya.ttf",  // Microsoft Himalaya: Tibetan
            "mmrtext.ttf",   // Myanmar Text
            "phagspa.ttf",   // Microsoft PhagsPa
            "taile.ttf",     // Microsoft Tai Le
            "msyi.ttf",      // Microsoft Yi Baiti
            "mongolianbaiti.ttf",
            "javatext.ttf",  // Javanese Text
            "LeelawUI.ttf",  // Leelawadee UI: Thai, Lao, Khmer
            "tahoma.ttf",    // Tahoma: the older systems' UI font
            "arial.ttf",
            "micross.ttf",  // Microsoft Sans Serif
        };
        const std::string folder = fonts_folder();
        std::vector<FontFace> out;
        for (const char* f : FILES) {
            const std::string path = folder + "\\" + f;
            if (GetFileAttributesW(to_wide(path).c_str()) != INVALID_FILE_ATTRIBUTES)
                out.push_back({path, 0});
        }
        return out;
    }();
    return present;
}

}  // namespace corvane
