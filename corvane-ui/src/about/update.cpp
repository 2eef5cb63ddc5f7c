#include "about/update.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "about/settings.h"
#include "about/text_rules.h"
#include "about/version.h"
#include "platform/child_process.h"
#include "platform/files.h"
#include "platform/private_files.h"
#include "platform/short_path.h"
#include "platform/temp_file.h"
#include "platform/trust.h"

namespace corvane {
using namespace kit_text;
namespace fs = std::filesystem;
namespace {

constexpr std::uintmax_t kSmallestDownload = 1000000;
constexpr std::uintmax_t kLargestDownload = 104857600;  // 100 MiB

Outcome fail(std::string_view message) {
    append_diagnostic(message);
    return Outcome::Failure;
}

bool is_batch_safe(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E || c == '"') return false;
    }
    return true;
}

std::expected<std::string, std::string> batch_path_text(const fs::path& path,
                                                        const ShortPathLookup& lookup) {
    // UTF-8, never the ANSI code page: a name it cannot hold would come out
    // with "?" in it, printable and so taken as safe, naming another file.
    std::string text = path_bytes(path);
    if (!is_batch_safe(text)) {
        std::optional<std::string> short_form = lookup ? lookup(path) : std::nullopt;
        if (!short_form || !is_batch_safe(*short_form))
            return std::unexpected(fmt::format(
                "{} is not printable ASCII and has no short ASCII form", utf8_lossy(text)));
        text = *short_form;
    }
    std::string doubled;
    for (char c : text) {
        doubled += c;
        if (c == '%') doubled += '%';
    }
    return doubled;
}

// The download's file while curl sends it: each piece is counted and written
// as it arrives, so that neither memory nor the file grows past the bound,
// whatever size the server announced or kept to itself (curl's
// --max-filesize acts on an announced size alone). The update folder is
// private, so the name is ours: an older download of it is replaced.
class DownloadFile {
  public:
    explicit DownloadFile(const fs::path& path) : path_(path), file_(open_file(path, "wb")) {
        if (!file_) open_error_ = std::error_code(errno, std::generic_category()).message();
    }
    ~DownloadFile() { (void)close(); }
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    // Why the file could not be made, or none.
    const std::optional<std::string>& open_error() const { return open_error_; }

    std::expected<void, std::string> take(std::string_view piece) {
        if (piece.size() > kLargestDownload - written_)
            return std::unexpected(fmt::format("the download passed {} bytes", kLargestDownload));
        if (std::fwrite(piece.data(), 1, piece.size(), file_) != piece.size())
            return std::unexpected(
                fmt::format("writing {} failed: {}", utf8_lossy(path_bytes(path_)),
                            std::error_code(errno, std::generic_category()).message()));
        written_ += piece.size();
        return {};
    }

    // Flushes and closes the file; the error of the last writes, if any.
    std::expected<void, std::string> close() {
        if (!file_) return {};
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!closed)
            return std::unexpected(std::error_code(errno, std::generic_category()).message());
        return {};
    }

  private:
    fs::path path_;
    std::FILE* file_;
    std::uintmax_t written_ = 0;
    std::optional<std::string> open_error_;
};

}  // namespace

UpdateStatus check_for_update(std::string_view product_id, std::string_view version,
                              const ServiceOptions& options) {
    std::vector<std::string> args = curl_safety_arguments();
    args.insert(args.end(), {"-sfL", "--max-time", curl_seconds(options.check_time_limit),
                             "--max-filesize", "256", "-A", user_agent(product_id, version),
                             server_url(options, "/pages/version/{}.txt", product_id)});
    auto run = run_program("curl", args, {.output_limit = CURL_OUTPUT_LIMIT});
    if (!run || run->exit_code != 0) return {UpdateStatus::CheckFailed, {}};
    auto remote = validate_version_text(utf8_lossy(run->out));
    if (!remote) return {UpdateStatus::CheckFailed, {}};
    if (version_is_newer(*remote, version)) return {UpdateStatus::UpdateAvailable, *remote};
    return {UpdateStatus::UpToDate, {}};
}

std::expected<std::string, std::string> updater_script_text(const fs::path& download,
                                                            const fs::path& program,
                                                            const fs::path& log,
                                                            long long written_at,
                                                            const ShortPathLookup& lookup) {
    auto from = batch_path_text(download, lookup);
    if (!from) return std::unexpected(from.error());
    auto to = batch_path_text(program, lookup);
    if (!to) return std::unexpected(to.error());
    auto log_text = batch_path_text(log, lookup);
    if (!log_text) return std::unexpected(log_text.error());
    const std::string lines[] = {
        "@echo off",
        "timeout /t 1 /nobreak >nul",
        "set /a tries=0",
        ":trycopy",
        fmt::format("copy /y \"{}\" \"{}\" >nul 2>&1", *from, *to),
        "if not errorlevel 1 goto launch",
        "set /a tries+=1",
        "if %tries% geq 30 (",
        // Redirection first: a digit at the end of the text would otherwise
        // name a stream to redirect. No parenthesis in the text: it would end
        // the block.
        fmt::format(">>\"{}\" echo [{}] {}", *log_text, written_at < 0 ? 0 : written_at,
                    UPDATER_GAVE_UP),
        fmt::format("start \"\" \"{}\"", *to),
        "exit /b 1",
        ")",
        "timeout /t 1 /nobreak >nul",
        "goto trycopy",
        ":launch",
        fmt::format("start \"\" \"{}\"", *to),
        "(goto) 2>nul & del \"%~f0\"",
    };
    std::string script;
    for (const std::string& line : lines) script += line + "\r\n";
    return script;
}

std::expected<fs::path, std::string> update_folder() {
    auto temp = temp_folder();
    if (!temp) return std::unexpected(temp.error());
    return *temp / "corvane-update";
}

Outcome auto_install_update(std::string_view product_id, std::string_view version,
                            const ServiceOptions& options) {
    std::string url = server_url(options, "/downloads/{}.exe", product_id);

    auto folder = update_folder();
    if (!folder) return fail(fmt::format("auto-update mkdir failed: {}", folder.error()));
    if (auto made = ensure_private_folder(*folder); !made) {
        if (made.error().create_failed)
            return fail(fmt::format("auto-update mkdir failed: {}", made.error().message));
        return fail(fmt::format("auto-update update folder refused: {}", made.error().message));
    }

    // From here on every failure takes the download with it: nothing half
    // written or refused stays in the update folder.
    fs::path target = *folder / fmt::format("{}.exe", product_id);
    auto fail_removing = [&](std::string_view message) {
        std::error_code ignored;
        fs::remove(target, ignored);
        return fail(message);
    };
    std::vector<std::string> args = curl_safety_arguments();
    args.insert(args.end(),
                {"-sfL", "--max-time", curl_seconds(options.download_time_limit), "--max-filesize",
                 std::to_string(kLargestDownload), "-A", user_agent(product_id, version), url});
    std::expected<ChildOutput, ChildError> run;
    {
        DownloadFile file(target);
        if (file.open_error())
            return fail_removing(
                fmt::format("auto-update download file failed: {}", *file.open_error()));
        run = run_program("curl", args,
                          {.output_limit = CURL_OUTPUT_LIMIT,
                           .out_sink = [&](std::string_view piece) { return file.take(piece); }});
        if (auto closed = file.close(); !closed && run && run->exit_code == 0)
            return fail_removing(
                fmt::format("auto-update download file failed: {}", closed.error()));
    }
    if (!run && run.error().stopped)
        return fail_removing(fmt::format("auto-update curl stopped: {}", run.error().message));
    if (!run)
        return fail_removing(fmt::format("auto-update curl spawn failed: {}", run.error().message));
    if (run->exit_code != 0)
        return fail_removing(
            fmt::format("auto-update curl exit {}", exit_code_text(run->exit_code)));

    std::error_code ec;
    std::uintmax_t size = fs::file_size(target, ec);
    if (ec) size = 0;
    if (size < kSmallestDownload)
        return fail_removing(
            fmt::format("auto-update downloaded file suspiciously small: {} bytes", size));

    if (auto trusted = verify_same_publisher(target); !trusted)
        return fail_removing(
            fmt::format("auto-update signature check failed: {}", trusted.error()));

    auto program = current_executable();
    if (!program) return fail_removing(fmt::format("current_exe failed: {}", program.error()));
    if (install_verified_download(product_id, *folder, target, *program, short_path_name) ==
        Outcome::Failure) {
        std::error_code ignored;
        fs::remove(target, ignored);
        return Outcome::Failure;
    }
    return Outcome::Success;
}

Outcome install_verified_download(std::string_view product_id, const fs::path& update_folder,
                                  const fs::path& download, const fs::path& program,
                                  const ShortPathLookup& lookup) {
    // Ending the program is only worth it when the script can put the new
    // file in its place (not so under Program Files without elevation, on a
    // write-blocked stick or a read-only share).
    fs::path install_folder = program.parent_path();
    if (auto writable = check_folder_writable(install_folder); !writable)
        return fail(fmt::format("auto-update install folder not writable: {}: {}",
                                utf8_lossy(path_bytes(install_folder)), writable.error()));

    // The script logs there when it gives up: the log must exist for its
    // short name to be had, so it is made now (empty, if it was not there).
    const fs::path log = diagnostics_log();
    std::error_code ec;
    fs::create_directories(log.parent_path(), ec);
    (void)append_to_file(log, "");
    auto script = updater_script_text(download, program, log, diagnostic_seconds_now(), lookup);
    if (!script)
        return fail(fmt::format("auto-update updater script unusable: {}", script.error()));
    fs::path script_path = update_folder / fmt::format("install-{}.bat", product_id);
    if (auto written = replace_file(script_path, *script); !written)
        return fail(fmt::format("auto-update write batch failed: {}", written.error()));

    // /d: no AutoRun commands from the registry; /v:off: no delayed
    // expansion, which a registry setting can turn on and which would
    // expand a "!" in the paths. It runs in the private update folder:
    // cmd.exe looks for the script's "timeout" in the current folder first,
    // and the viewer may have been started from any folder, evidence too.
    auto started = start_detached("cmd.exe", {"/d", "/v:off", "/c", path_bytes(script_path)},
                                  ProgramScope::SystemFolderOnly, update_folder);
    if (!started)
        return fail(fmt::format("auto-update spawn updater failed: {}", started.error().message));
    return Outcome::Success;
}

}  // namespace corvane
