#include <windows.h>

#include "platform/user_message.h"
#include "platform/wide_text_win.h"

namespace corvane {
namespace {

// The standard error stream a GUI program may have: one the starter
// redirected, else the console of the process that started it. Gives
// INVALID_HANDLE_VALUE when there is none; `owned` says whether the caller
// closes it.
HANDLE error_stream(bool& owned) {
    owned = false;
    HANDLE inherited = GetStdHandle(STD_ERROR_HANDLE);
    if (inherited && inherited != INVALID_HANDLE_VALUE) return inherited;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    owned = console != INVALID_HANDLE_VALUE;
    return console;
}

void write_line(const std::string& text) {
    bool owned = false;
    HANDLE out = error_stream(owned);
    if (out == INVALID_HANDLE_VALUE) return;
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) {
        std::wstring wide = to_wide(text + "\r\n");
        DWORD written = 0;
        WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        std::string line = text + "\n";
        DWORD written = 0;
        WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    if (owned) CloseHandle(out);
}

}  // namespace

void show_user_message(MessageKind kind, const std::string& title, const std::string& text) {
    write_line(text);
    const UINT icon = kind == MessageKind::Error ? MB_ICONERROR : MB_ICONWARNING;
    MessageBoxW(nullptr, to_wide(text).c_str(), to_wide(title).c_str(),
                MB_OK | icon | MB_SETFOREGROUND);
}

}  // namespace corvane
