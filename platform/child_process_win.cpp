#include "platform/child_process_win.h"

#include <windows.h>

#include <thread>

#include "platform/child_process.h"
#include "platform/child_process_os.h"
#include "platform/files.h"
#include "platform/wide_text_win.h"

namespace corvane {
namespace fs = std::filesystem;
namespace {

struct Handle {
    HANDLE handle = nullptr;
    Handle() = default;
    explicit Handle(HANDLE h) : handle(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { reset(); }
    void reset() {
        if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        handle = nullptr;
    }
};

ChildError os_error(DWORD code) { return ChildError{false, win32_error_text(code)}; }

std::optional<fs::path> folder_from(UINT (*get)(LPWSTR, UINT)) {
    std::wstring buffer(MAX_PATH, L'\0');
    UINT n = get(buffer.data(), static_cast<UINT>(buffer.size()));
    if (n > buffer.size()) {
        buffer.resize(n);
        n = get(buffer.data(), static_cast<UINT>(buffer.size()));
    }
    if (n == 0 || n > buffer.size()) return std::nullopt;
    buffer.resize(n);
    return fs::path(buffer);
}

// The command line the program's C runtime splits back into exactly
// `program` and `args`.
std::wstring command_line_of(const fs::path& program, const std::vector<std::string>& args) {
    std::vector<std::string> all;
    all.reserve(args.size() + 1);
    all.push_back(path_bytes(program));
    all.insert(all.end(), args.begin(), args.end());
    return to_wide(windows_command_line(all));
}

// Reads a pipe to its end, handing each piece to `collector`; when it takes
// no more, the program is ended, which closes its ends of both pipes and so
// ends the other reader too.
void read_all(HANDLE pipe, bool from_err, OutputCollector& collector, HANDLE process) {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        if (!collector.take(from_err, std::string_view(buffer, got))) {
            TerminateProcess(process, 1);
            return;
        }
    }
}

}  // namespace

std::string quote_windows_argument(std::string_view arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string_view::npos)
        return std::string(arg);
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Backslashes before a quote are doubled, and the quote escaped.
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out.push_back(c);
    }
    // Backslashes before the closing quote are doubled too.
    out.append(backslashes * 2, '\\');
    out.push_back('"');
    return out;
}

std::string windows_command_line(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& a : argv) {
        if (!line.empty()) line.push_back(' ');
        line += quote_windows_argument(a);
    }
    return line;
}

namespace child_process_os {

const char PATH_SEPARATOR = ';';

std::optional<fs::path> searchable_path_entry(std::string_view entry) {
    // PATH entries may be quoted to hold a ';'-free name with blanks.
    if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"')
        entry = entry.substr(1, entry.size() - 2);
    // Only a drive letter's full path is searched: an empty or relative
    // entry (also "\foo" or "C:foo", which depend on the current drive or
    // folder) never is, and neither is a network share ("\\server\x"),
    // which anyone on the network might serve.
    const bool drive_path =
        entry.size() >= 3 && entry[1] == ':' && (entry[2] == '\\' || entry[2] == '/') &&
        ((entry[0] >= 'A' && entry[0] <= 'Z') || (entry[0] >= 'a' && entry[0] <= 'z'));
    if (!drive_path) return std::nullopt;
    return path_from_bytes(entry);
}

std::vector<fs::path> system_program_folders(ProgramScope scope) {
    std::vector<fs::path> folders;
    if (auto system = folder_from(GetSystemDirectoryW)) folders.push_back(*system);
    if (scope == ProgramScope::SystemFolderOnly) return folders;
    if (auto windows = folder_from(GetWindowsDirectoryW)) folders.push_back(*windows);
    return folders;
}

std::optional<fs::path> program_file_name(std::string_view name) {
    if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos) return std::nullopt;
    fs::path file = path_from_bytes(name);
    if (!file.has_extension()) file += L".exe";
    return file;
}

bool is_program_file(const fs::path& candidate) {
    DWORD attributes = GetFileAttributesW(candidate.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace child_process_os

std::expected<ChildOutput, ChildError> run_program(std::string_view name,
                                                   const std::vector<std::string>& args,
                                                   const RunOptions& options) {
    auto program = locate_program(name, ProgramScope::Everywhere);
    if (!program) return std::unexpected(program.error());

    // Only the child's ends are inheritable, and only they are handed over.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out_r = nullptr, out_w = nullptr, err_r = nullptr, err_w = nullptr;
    if (!CreatePipe(&out_r, &out_w, &inherit, 0)) return std::unexpected(os_error(GetLastError()));
    Handle out_read(out_r), out_write(out_w);
    if (!CreatePipe(&err_r, &err_w, &inherit, 0)) return std::unexpected(os_error(GetLastError()));
    Handle err_read(err_r), err_write(err_w);
    SetHandleInformation(out_read.handle, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(err_read.handle, HANDLE_FLAG_INHERIT, 0);
    Handle null_in(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_EXISTING, 0, nullptr));
    if (null_in.handle == INVALID_HANDLE_VALUE) return std::unexpected(os_error(GetLastError()));

    // The handle list keeps another thread's inheritable handles (say, a
    // second run at the same moment) out of this child.
    HANDLE inherited[3] = {null_in.handle, out_write.handle, err_write.handle};
    SIZE_T list_size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &list_size);
    std::vector<unsigned char> list_memory(list_size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_memory.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &list_size))
        return std::unexpected(os_error(GetLastError()));
    bool listed = UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                            sizeof inherited, nullptr, nullptr);

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = null_in.handle;
    startup.StartupInfo.hStdOutput = out_write.handle;
    startup.StartupInfo.hStdError = err_write.handle;
    if (listed) startup.lpAttributeList = list;

    std::wstring command = command_line_of(*program, args);
    PROCESS_INFORMATION info{};
    // No console window flashes up for a console program started from the
    // windowed viewer.
    DWORD flags =
        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | (listed ? EXTENDED_STARTUPINFO_PRESENT : 0);
    BOOL started = CreateProcessW(program->c_str(), command.data(), nullptr, nullptr, TRUE, flags,
                                  nullptr, nullptr, &startup.StartupInfo, &info);
    DWORD start_error = GetLastError();
    DeleteProcThreadAttributeList(list);
    if (!started) return std::unexpected(os_error(start_error));
    Handle process(info.hProcess), thread(info.hThread);
    // Only the child may hold the write ends, or the reads never see an end.
    out_write.reset();
    err_write.reset();
    null_in.reset();

    ChildOutput result;
    OutputCollector collector(options, result);
    std::thread err_reader([&] { read_all(err_read.handle, true, collector, process.handle); });
    read_all(out_read.handle, false, collector, process.handle);
    err_reader.join();
    WaitForSingleObject(process.handle, INFINITE);
    if (auto stopped = collector.stop_error()) return std::unexpected(*stopped);
    DWORD code = 0;
    if (!GetExitCodeProcess(process.handle, &code))
        return std::unexpected(os_error(GetLastError()));
    result.exit_code = static_cast<int>(code);
    return result;
}

std::expected<void, ChildError> start_detached(std::string_view name,
                                               const std::vector<std::string>& args,
                                               ProgramScope scope, const fs::path& folder) {
    auto program = locate_program(name, scope);
    if (!program) return std::unexpected(program.error());
    std::wstring command = command_line_of(*program, args);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // A Windows process is never a zombie: closing both handles at once
    // leaves nothing to reap, and the program outlives this one. No handle
    // is inherited, and no console window opens.
    if (!CreateProcessW(program->c_str(), command.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP, nullptr, folder.c_str(),
                        &startup, &info))
        return std::unexpected(os_error(GetLastError()));
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return {};
}

std::expected<fs::path, std::string> current_executable() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return std::unexpected(win32_error_text(GetLastError()));
        if (n < buffer.size()) {
            buffer.resize(n);
            return fs::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace corvane
