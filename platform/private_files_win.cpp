/*
 * Makes folders and files that only the current user may reach on Windows, plus plain appends and
 * a check that a folder takes new files. ensure_private_folder creates the parents and then the
 * folder with owner-only attributes, accepting one that already exists. It then opens the folder
 * itself and hands the handle to check_and_narrow, which refuses links, non-folders and folders of
 * other owners, and otherwise replaces the folder's access list with the owner-only one. Every
 * handle opened here is owned by a Handle, which closes it on each way out.
 */
#include <aclapi.h>
#include <windows.h>

#include "platform/files.h"
#include "platform/new_file_win.h"
#include "platform/owner_only_win.h"
#include "platform/private_files.h"
#include "platform/wide_text_win.h"

namespace corvane {
namespace fs = std::filesystem;
namespace {

// Closes the handle it owns on scope exit; code that must see CloseHandle's result sets the field
// back to INVALID_HANDLE_VALUE first, so the handle is closed only once.
struct Handle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    ~Handle() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

// The message is the folder's path bytes, a space, then the reason.
std::string refused(const fs::path& folder, std::string_view why) {
    return path_bytes(folder) + " " + std::string(why);
}

// Judges the opened folder: a real folder (no reparse point of any kind),
// owned by the current user; then narrows its access to that user alone.
std::expected<void, PrivateFolderError> check_and_narrow(const fs::path& folder, HANDLE h) {
    // Every refusal here sets the first field to false, while the creation failures in
    // ensure_private_folder set it to true.
    auto refuse = [&](std::string_view why) {
        return std::unexpected(PrivateFolderError{false, refused(folder, why)});
    };
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag))
        return refuse(win32_error_text(GetLastError()));
    // A junction also carries the directory attribute, so the reparse test has to come before the
    // folder test.
    if (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return refuse("is a reparse point (a link or junction)");
    if (!(tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return refuse("is not a folder");

    OwnerOnly security;
    if (!security.user()) return refuse(win32_error_text(GetLastError()));
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Only the owner is asked for; `owner` points into `descriptor`.
    DWORD got = GetSecurityInfo(h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                nullptr, nullptr, &descriptor);
    if (got != ERROR_SUCCESS) return refuse(win32_error_text(got));
    // The owner is compared before the descriptor that holds it is freed.
    const bool mine = owner && EqualSid(owner, security.user());
    LocalFree(descriptor);
    if (!mine) return refuse("belongs to another user");
    // Whatever others were allowed before, from now on only the user may
    // enter or write; the protected list drops inherited entries.
    DWORD set = SetSecurityInfo(h, SE_FILE_OBJECT,
                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, security.acl(), nullptr);
    if (set != ERROR_SUCCESS) return refuse(win32_error_text(set));
    return {};
}

}  // namespace

// Creates the folder, then opens it and checks it; an existing folder goes through the same checks
// and gets the same narrowing.
std::expected<void, PrivateFolderError> ensure_private_folder(const fs::path& folder) {
    std::error_code ec;
    // A bare name with no parent skips creating the parents.
    if (folder.has_parent_path()) {
        fs::create_directories(folder.parent_path(), ec);
        if (ec) return std::unexpected(PrivateFolderError{true, ec.message()});
    }
    {
        OwnerOnly security;
        // An existing folder is accepted here, whoever made it; the checks that follow judge it.
        if (!CreateDirectoryW(folder.c_str(), security.attributes())) {
            const DWORD error = GetLastError();
            if (error != ERROR_ALREADY_EXISTS)
                return std::unexpected(PrivateFolderError{true, win32_error_text(error)});
        }
    }
    // The folder itself, never what a reparse point there names: the checks
    // and the narrowing act on what was opened.
    Handle h{CreateFileW(folder.c_str(), READ_CONTROL | WRITE_DAC | FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                         nullptr)};
    if (h.handle == INVALID_HANDLE_VALUE)
        return std::unexpected(
            PrivateFolderError{false, refused(folder, win32_error_text(GetLastError()))});
    return check_and_narrow(folder, h.handle);
}

// The first flag of the error comes from is_name_taken when creation fails; the second is set only
// when a write or the close failed.
std::expected<void, NewFileError> write_new_private_file(const fs::path& path,
                                                         std::string_view bytes) {
    OwnerOnly security;
    if (!security.attributes())
        return std::unexpected(NewFileError{false, false, win32_error_text(GetLastError())});
    auto created = create_new_file(path, 0, security.attributes(), FILE_ATTRIBUTE_NORMAL);
    if (!created) {
        const DWORD error = created.error();
        return std::unexpected(NewFileError{is_name_taken(error), false, win32_error_text(error)});
    }
    Handle h{*created};
    DWORD error = ERROR_SUCCESS;
    bool ok = write_all(h.handle, bytes, error);
    // The handle is taken out of the Handle so its close can be checked; a close error replaces
    // the result only when the writes succeeded, which keeps the first error.
    HANDLE closing = h.handle;
    h.handle = INVALID_HANDLE_VALUE;
    if (!CloseHandle(closing) && ok) {
        ok = false;
        error = GetLastError();
    }
    if (!ok) return std::unexpected(NewFileError{false, true, win32_error_text(error)});
    return {};
}

// OPEN_ALWAYS creates a missing file, with no security attributes of its own.
std::expected<void, std::string> append_to_file(const fs::path& path, std::string_view bytes) {
    // Append access alone (no write access): the system places each write
    // whole at the end, as O_APPEND does.
    Handle h{CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (h.handle == INVALID_HANDLE_VALUE) return std::unexpected(win32_error_text(GetLastError()));
    DWORD wrote = 0;
    if (!WriteFile(h.handle, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr))
        return std::unexpected(win32_error_text(GetLastError()));
    // A write that stores fewer bytes than given is reported as an error.
    if (wrote != bytes.size()) return std::unexpected(std::string("short write"));
    return {};
}

std::expected<void, std::string> check_folder_writable(const fs::path& folder) {
    // Deleted when closed, so no way out leaves it behind.
    auto probe = create_new_sibling(folder / L"corvane-write-check", 0, nullptr,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
    // The error carries the system's description of why creating the probe failed.
    if (!probe) return std::unexpected(win32_error_text(probe.error()));
    CloseHandle(probe->handle);
    return {};
}

}  // namespace corvane
