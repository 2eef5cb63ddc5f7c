#include <windows.h>
// After windows.h:
#include <objbase.h>
#include <shellapi.h>

#include <thread>

#include "platform/url_opener.h"
#include "platform/wide_text_win.h"

namespace corvane {

// The shell hands the address to the default browser's registered handler
// for http or https; no command interpreter reads it. ShellExecuteExW may
// take a while (it can start the browser and wait for its DDE reply), so it
// runs on a thread of its own, and whether it succeeded is not known here.
std::expected<void, std::string> open_url(std::string_view url) {
    if (!is_web_url(url)) return std::unexpected(std::string("not an http or https URL"));
    std::wstring wide = to_wide(url_for_opener(url));
    std::thread([wide = std::move(wide)] {
        const HRESULT com =
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
        info.lpVerb = L"open";
        info.lpFile = wide.c_str();
        info.nShow = SW_SHOWNORMAL;
        ShellExecuteExW(&info);
        if (SUCCEEDED(com)) CoUninitialize();
    }).detach();
    return {};
}

}  // namespace corvane
