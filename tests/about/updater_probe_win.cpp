// Stands in for the program the updater starts (and for a planted cmd.exe
// that must never start): when run, it writes "ran" to "<its own path>.ran".
#include <windows.h>

#include <string>

int wmain() {
    std::wstring self(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (n == 0 || n >= self.size()) return 1;
    self.resize(n);
    const std::wstring marker = self + L".ran";
    HANDLE h = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 1;
    DWORD wrote = 0;
    const BOOL ok = WriteFile(h, "ran\n", 4, &wrote, nullptr);
    CloseHandle(h);
    return ok && wrote == 4 ? 0 : 1;
}
