// A child for the process tests: writes each argument it was given (as its
// C runtime split the command line), one per line in UTF-8, then its own
// path and whether it has a console window. With CORVANE_ECHO_MARK set it
// writes that file instead, so that a start without pipes shows it ran.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

static std::string utf8(const wchar_t* w) {
    int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, -1, out.data(), n, nullptr, nullptr);
    return out;
}

int wmain(int argc, wchar_t** argv) {
    wchar_t mark[32768];
    if (GetEnvironmentVariableW(L"CORVANE_ECHO_MARK", mark, 32768) > 0) {
        if (FILE* f = _wfopen(mark, L"wb")) {
            std::fputs("started", f);
            std::fclose(f);
        }
        return 0;
    }
    // Bytes as written, without the text mode's CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    for (int i = 1; i < argc; ++i) std::printf("arg[%s]\n", utf8(argv[i]).c_str());
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::printf("self[%s]\n", utf8(self).c_str());
    std::printf("window[%s]\n", GetConsoleWindow() ? "yes" : "no");
    std::fputs("to stderr\n", stderr);
    return 40 + argc;
}
