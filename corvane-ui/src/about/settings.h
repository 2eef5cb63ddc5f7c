// The kit's per-user files: settings.ini and diagnostics.log in the data
// folder.
//
// settings.ini holds three settings, one "key=value" line each. The file is
// read once per run and rewritten whole whenever the user changes a setting;
// a rewrite keeps every line the kit does not own (comments, keys of others)
// and replaces the file in one step, so a failed or interrupted save never
// leaves it half-written. diagnostics.log only grows: one line per failed
// install or feature request.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct Settings {
    bool check_updates_weekly = false;
    std::optional<std::string> last_check;        // written back as read; nothing sets it
    std::optional<std::string> display_timezone;  // absent or empty: the system's local zone
    bool operator==(const Settings&) const = default;
};

// The data folder: "Corvane" in APPDATA (on systems without it, its stand-in
// from platform/env.h), or in the current folder when neither is set or the
// value is not valid UTF-8. Creates nothing.
std::filesystem::path data_dir();

// The settings that `text` (the file's bytes) holds, on top of the defaults.
// Lines end in LF, a CR before it included; a line that is not valid UTF-8 is
// skipped like any other malformed line.
Settings parse_settings(std::string_view text);

// The file's new text: the lines of `old_text` that the kit does not own, in
// their order, with the kit's own lines written where the first of them stood
// (at the end when there was none). The kit's lines are
// "check_updates_weekly=true|false", then "last_check=..." and
// "display_timezone=..." when present, each ending in LF. With no foreign
// lines in `old_text` the result is exactly the kit's lines.
std::string settings_text(const Settings& settings, std::string_view old_text = {});

// Reads settings.ini in data_dir(); the defaults when it is missing or
// unreadable. Never fails.
Settings load_settings();

// Creates the data folder as needed and replaces settings.ini with
// settings_text(settings, its old contents). Fails with the operating
// system's error text; the old file is then as it was.
std::expected<void, std::string> save_settings(const Settings& settings);

// The log line for `message` at `seconds` since the epoch: "[{}] {}" and LF,
// the message as one_line_text (text_rules.h) gives it: every control
// character and line separator a blank, so that one event stays one line and
// a server's text cannot steer the terminal of whoever reads the log; bytes
// that are not UTF-8 become U+FFFD, so the log stays UTF-8 text.
std::string diagnostic_line(long long seconds, std::string_view message);

// diagnostics.log in data_dir().
std::filesystem::path diagnostics_log();

// The whole seconds since the Unix epoch that a log line written now
// carries: 0 for a clock set before it.
long long diagnostic_seconds_now();

// Appends diagnostic_line(now, message) to diagnostics.log in data_dir(),
// creating folder and file as needed, with one write. Every failure is
// ignored.
void append_diagnostic(std::string_view message);

}  // namespace corvane
