#include <shobjidl.h>
#include <windows.h>

#include "platform/folder_picker.h"
#include "platform/wide_text_win.h"

namespace corvane {
namespace {

template <class T>
struct Com {
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
};

}  // namespace

bool init_folder_picker() {
    // The dialog is a COM object of the window's own thread, which must be a
    // single-threaded apartment. S_FALSE: already set up on this thread.
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    return SUCCEEDED(hr);
}

std::optional<std::filesystem::path> pick_folder(const std::string& title) {
    Com<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&dialog.p))))
        return std::nullopt;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.p->GetOptions(&options);
    dialog.p->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    const std::wstring wide_title = to_wide(title);
    dialog.p->SetTitle(wide_title.c_str());
    // Modal to the program's window, so it stays in front of it.
    if (FAILED(dialog.p->Show(GetActiveWindow()))) return std::nullopt;  // cancelled, too
    Com<IShellItem> item;
    if (FAILED(dialog.p->GetResult(&item.p))) return std::nullopt;
    wchar_t* name = nullptr;
    if (FAILED(item.p->GetDisplayName(SIGDN_FILESYSPATH, &name)) || !name) return std::nullopt;
    std::filesystem::path chosen(name);
    CoTaskMemFree(name);
    return chosen;
}

}  // namespace corvane
