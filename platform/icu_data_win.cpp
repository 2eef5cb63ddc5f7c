#include <unicode/udata.h>
#include <unicode/uversion.h>
#include <windows.h>

#include "platform/child_process.h"
#include "platform/files.h"
#include "platform/icu_data.h"
#include "platform/wide_text_win.h"

namespace corvane {

std::expected<void, std::string> load_program_icu_data() {
    // Handed over once: ICU keeps the first common data it is given.
    static const std::expected<void, std::string> result =
        []() -> std::expected<void, std::string> {
        auto exe = current_executable();
        if (!exe) return std::unexpected(exe.error());
        const std::filesystem::path file = exe->parent_path() / (U_ICUDATA_NAME ".dat");
        // ICU would open the file by its ANSI-code-page name; mapped here,
        // the wide name is used and the folder's name does not matter.
        HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return std::unexpected(path_bytes(file) + ": " + win32_error_text(GetLastError()));
        HANDLE mapping = CreateFileMappingW(h, nullptr, PAGE_READONLY, 0, 0, nullptr);
        const DWORD map_error = GetLastError();
        CloseHandle(h);
        if (!mapping) return std::unexpected(path_bytes(file) + ": " + win32_error_text(map_error));
        // The view stays for the life of the process: ICU reads from it.
        const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
        const DWORD view_error = GetLastError();
        CloseHandle(mapping);
        if (!view) return std::unexpected(path_bytes(file) + ": " + win32_error_text(view_error));
        UErrorCode status = U_ZERO_ERROR;
        udata_setCommonData(view, &status);
        if (U_FAILURE(status))
            return std::unexpected(path_bytes(file) +
                                   ": ICU refused the data: " + u_errorName(status));
        return {};
    }();
    return result;
}

}  // namespace corvane
