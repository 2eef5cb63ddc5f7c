// The update check and the automatic install.
//
// The check asks the server's version file for the newest version and
// compares it with the running one; it logs nothing. The install downloads
// the new executable into a private update folder (at most 100 MiB, counted
// as it arrives, whatever the server announces), verifies its signature,
// writes the updater script and starts it; each failure is one line in
// diagnostics.log and the outcome Failure, and takes the download with it. Nothing downloaded is
// started unless the system's trust verification accepted it, so where there is no such
// verification (Linux) every install ends at that step.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "about/server.h"

namespace corvane {

struct UpdateStatus {
    enum Kind { UpToDate, UpdateAvailable, CheckFailed };
    Kind kind = CheckFailed;
    std::string version;  // the validated remote version; UpdateAvailable only
    bool operator==(const UpdateStatus&) const = default;
};

// Fetches "/pages/version/{product id}.txt" and judges it. Every failure
// (curl missing, network, time limit, HTTP error, oversized or malformed
// text) gives CheckFailed.
UpdateStatus check_for_update(std::string_view product_id, std::string_view version,
                              const ServiceOptions& options = {});

// The short form of a path as text, or none; the updater script uses it for
// a path whose own text cannot go into a batch file.
using ShortPathLookup = std::function<std::optional<std::string>(const std::filesystem::path&)>;

// What the updater script logs when the program's file stays in use through
// every copy it tries. Nothing in it that the command interpreter would
// read: no "%", "^", "&", "|", "<", ">", quotation mark or parenthesis.
inline constexpr std::string_view UPDATER_GAVE_UP =
    "auto-update could not replace the program: the copy over it failed 30 times, so the "
    "program still in place was started";

// The updater script's bytes (lines in CR LF, the last one too) that copies
// `download` over `program` once the running program has ended, then starts
// it again. When the copy still fails after 30 tries it appends the line
// "[{}] " UPDATER_GAVE_UP to `log` (diagnostics.log; ended by CR LF, as the
// interpreter's echo ends lines), starts the program still in place and ends
// with exit code 1. The seconds are `written_at`: a batch file has no clock
// in seconds since 1970, and it gives up about half a minute after it was
// written. A path whose text is not printable ASCII is replaced by its short
// form from `lookup` when that is printable ASCII; every "%" is doubled,
// since the interpreter expands it even inside quotes. Fails, naming the
// path, when a path has no usable text.
std::expected<std::string, std::string> updater_script_text(const std::filesystem::path& download,
                                                            const std::filesystem::path& program,
                                                            const std::filesystem::path& log,
                                                            long long written_at,
                                                            const ShortPathLookup& lookup);

// Downloads, verifies and hands over to the updater script. Success means the
// script runs and waits for this process to end; the caller then ends it.
Outcome auto_install_update(std::string_view product_id, std::string_view version,
                            const ServiceOptions& options = {});

// The steps after a download passed verification, for the running program
// at `program`: the check that its folder takes new files, the script (which
// logs to diagnostics.log, made here if missing), and the start of the
// command interpreter (from the system folder only, without
// AutoRun commands or delayed expansion). Called by auto_install_update
// alone, and by tests, which cannot pass a verification on a system without
// one.
Outcome install_verified_download(std::string_view product_id,
                                  const std::filesystem::path& update_folder,
                                  const std::filesystem::path& download,
                                  const std::filesystem::path& program,
                                  const ShortPathLookup& lookup);

// The update folder: "corvane-update" in the temporary folder.
std::expected<std::filesystem::path, std::string> update_folder();

}  // namespace corvane
