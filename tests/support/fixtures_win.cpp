/*
 * Gives the Windows side of the same fixtures through Win32 calls: exclusive file creation, the
 * system message for a missing file, a sharing-violation probe for open handles, a handle-based
 * snapshot of one entry, and a TreeWatch made of one FolderWatch per folder. Each FolderWatch
 * keeps an overlapped ReadDirectoryChangesW call outstanding on its folder, signalled through a
 * manual-reset event. events() waits briefly, then has each watch collect what has completed and
 * re-arm itself. The watches live in State and, when TreeWatch is destroyed, cancel any pending
 * read and close their handles.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>

#include "platform/files.h"
#include "platform/wide_text_win.h"
#include "support/fixtures.h"

namespace corvane::test {
namespace {

std::int64_t nanoseconds(const FILETIME& t) {
    // FILETIME counts 100-nanosecond ticks in two 32-bit halves. High 1 with low 0 is 2^32 ticks,
    // or 429496729600 ns, counted from FILETIME's own epoch.
    const auto ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return static_cast<std::int64_t>(ticks) * 100;
}

// The entry itself, a reparse point not followed. Asking for no data access
// leaves its access time alone.
HANDLE open_entry(const fs::path& path) {
    return CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

}  // namespace

bool create_new_file(const fs::path& path) {
    // CREATE_NEW fails when the path exists, so true means this call made the file. Share mode 0
    // allows no sharing while the handle is briefly open.
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

std::string missing_file_text() { return win32_error_text(ERROR_FILE_NOT_FOUND); }

// The change filter in FolderWatch::arm has no kind of change for an open, so this side reports
// false.
bool TreeWatch::sees_opens_for_writing() { return false; }

int open_handles_on(const fs::path& file) {
    // Share mode 0 makes the open fail with ERROR_SHARING_VIOLATION while any other handle is open
    // on the file. The result is therefore 1 for one or more such handles, and 0 otherwise,
    // including for a missing file.
    const HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return 0;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION ? 1 : 0;
}

EntryState entry_state(const fs::path& path) {
    EntryState e;
    BY_HANDLE_FILE_INFORMATION info{};
    const HANDLE h = open_entry(path);
    // GetFileInformationByHandle is called only on a valid handle. The handle is closed either way
    // before the result is used.
    const bool known = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!known) return e;
    const DWORD a = info.dwFileAttributes;
    // Any reparse point reads as 'l', even on a folder. This side has no 'o' kind.
    e.kind = (a & FILE_ATTRIBUTE_REPARSE_POINT) ? 'l' : (a & FILE_ATTRIBUTE_DIRECTORY) ? 'd' : 'f';
    e.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    e.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    e.links = info.nNumberOfLinks;
    e.mode = a;
    // BY_HANDLE_FILE_INFORMATION has no user id or change time, so owner takes the volume serial
    // number and ctime_ns the creation time.
    e.owner = info.dwVolumeSerialNumber;
    e.mtime_ns = nanoseconds(info.ftLastWriteTime);
    e.ctime_ns = nanoseconds(info.ftCreationTime);
    // Every regular file is hashed here, with no read-permission test and no hash for links.
    if (e.kind == 'f') e.hash = content_hash(read_file(path));
    return e;
}

namespace {

// One folder's watch. Wine reports changes in the subfolders of a
// whole-subtree watch only for the folder itself, so every folder gets a
// watch of its own, as inotify does it.
struct FolderWatch {
    std::string name;
    HANDLE folder = INVALID_HANDLE_VALUE;
    OVERLAPPED overlapped{};
    // The system fills this with FILE_NOTIFY_INFORMATION records, which are DWORD-aligned.
    alignas(DWORD) std::array<unsigned char, 16 * 1024> buffer{};
    // True while a ReadDirectoryChangesW call is outstanding. overlapped and buffer must stay in
    // place until that call completes.
    bool pending = false;

    // Asks for the folder's next batch of changes.
    bool arm() {
        // Zeroing overlapped for the new call would lose the event made in TreeWatch's
        // constructor, so the event is saved and put back.
        const HANDLE done = overlapped.hEvent;
        overlapped = OVERLAPPED{};
        overlapped.hEvent = done;
        constexpr DWORD filter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                 FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                 FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_CREATION |
                                 FILE_NOTIFY_CHANGE_SECURITY;
        // FALSE covers only this folder's direct entries. The call returns at once and completes
        // later through overlapped's event.
        pending = ReadDirectoryChangesW(folder, buffer.data(), static_cast<DWORD>(buffer.size()),
                                        FALSE, filter, nullptr, &overlapped, nullptr) != 0;
        return pending;
    }

    // The changes delivered so far, without waiting; asks for more.
    void collect(std::vector<std::string>& seen) {
        // Each completed batch is listed and arm() starts the next read, which the loop checks in
        // turn. The loop returns at the first read still incomplete.
        while (pending) {
            DWORD n = 0;
            // With bWait FALSE, ERROR_IO_INCOMPLETE means nothing has arrived yet, and the read
            // stays pending.
            if (!GetOverlappedResult(folder, &overlapped, &n, FALSE)) {
                if (GetLastError() == ERROR_IO_INCOMPLETE) return;
                seen.push_back(name + ": watch failed, " + win32_error_text(GetLastError()));
                pending = false;
                return;
            }
            // A completed read of 0 bytes means the changes overflowed the buffer and were
            // dropped, so one marker line stands for all of them.
            if (n == 0) seen.push_back(name + ": too many changes to list");
            for (DWORD at = 0; n > 0;) {
                const auto* info =
                    reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer.data() + at);
                // FileNameLength is in bytes, not characters, and the name has no terminating
                // null.
                const std::wstring_view file(info->FileName, info->FileNameLength / sizeof(WCHAR));
                seen.push_back(name + "\\" + to_utf8(file) + ": action " +
                               std::to_string(info->Action));
                // NextEntryOffset counts from the current record and is 0 on the last one.
                if (info->NextEntryOffset == 0) break;
                at += info->NextEntryOffset;
            }
            // The event is manual-reset, so it has to be cleared before the next read can signal
            // it.
            ResetEvent(overlapped.hEvent);
            arm();
        }
    }

    ~FolderWatch() {
        if (folder != INVALID_HANDLE_VALUE) {
            if (pending) {
                // buffer and overlapped belong to this object, so a pending read is cancelled and
                // waited for before they are freed.
                CancelIoEx(folder, &overlapped);
                DWORD n = 0;
                GetOverlappedResult(folder, &overlapped, &n, TRUE);
            }
            CloseHandle(folder);
        }
        if (overlapped.hEvent) CloseHandle(overlapped.hEvent);
    }
};

}  // namespace

struct TreeWatch::State {
    std::vector<std::unique_ptr<FolderWatch>> folders;
};

TreeWatch::TreeWatch(const fs::path& root) : state_(std::make_unique<State>()) {
    auto watch = [&](const fs::path& path) {
        // Each watch is heap-allocated so its OVERLAPPED and buffer keep their addresses while the
        // vector grows.
        auto w = std::make_unique<FolderWatch>();
        w->name = path_bytes(path);
        w->folder =
            CreateFileW(path.c_str(), FILE_LIST_DIRECTORY,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
        w->overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // A watch that fails to open or arm is kept anyway. With pending false, collect() passes
        // over it.
        if (w->folder == INVALID_HANDLE_VALUE || !w->overlapped.hEvent || !w->arm())
            ADD_FAILURE() << "cannot watch " << w->name << ": " << win32_error_text(GetLastError());
        state_->folders.push_back(std::move(w));
    };
    watch(root);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory() && !it->is_symlink()) watch(it->path());
}

TreeWatch::~TreeWatch() = default;

std::vector<std::string> TreeWatch::events() {
    // Changes reach a watch a moment after the call that made them (Wine
    // hands them over asynchronously), so a change made just before this
    // call is given that moment to arrive.
    Sleep(300);
    std::vector<std::string> seen;
    for (auto& w : state_->folders) w->collect(seen);
    return seen;
}

}  // namespace corvane::test
