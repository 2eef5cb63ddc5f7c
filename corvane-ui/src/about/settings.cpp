#include "about/settings.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include "about/text_rules.h"
#include "platform/env.h"
#include "platform/files.h"
#include "platform/private_files.h"

namespace corvane {
using namespace kit_text;
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kSettingsFile = "settings.ini";
constexpr std::string_view kLogFile = "diagnostics.log";
constexpr std::array<std::string_view, 3> kOwnKeys = {"check_updates_weekly", "last_check",
                                                      "display_timezone"};

// The lines of `text` without their endings (LF, or CR LF); a last line
// without LF counts, an empty remainder after the last LF does not.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (lf == std::string_view::npos) break;
        text.remove_prefix(lf + 1);
    }
    return lines;
}

struct Entry {
    std::string_view key, value;
};

// The key and value of a setting line; none for comments, lines without "="
// and lines that are not valid UTF-8.
std::optional<Entry> entry_of(std::string_view line) {
    if (!is_valid_utf8(line)) return std::nullopt;
    line = trim_white_space(line);
    if (line.empty() || line.front() == '#') return std::nullopt;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Entry{trim_white_space(line.substr(0, eq)), trim_white_space(line.substr(eq + 1))};
}

bool is_own_key(std::string_view key) {
    for (std::string_view k : kOwnKeys)
        if (k == key) return true;
    return false;
}

std::optional<std::string> read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

fs::path data_dir() {
    std::optional<std::string> base = env_var("APPDATA");
    // From the UTF-8 explicitly: a narrow path would be read in the ANSI code
    // page on Windows and name another folder.
    fs::path folder = base && is_valid_utf8(*base) ? path_from_bytes(*base) : fs::path(".");
    return folder / "Corvane";
}

Settings parse_settings(std::string_view text) {
    Settings s;
    for (std::string_view line : split_lines(text)) {
        auto e = entry_of(line);
        if (!e) continue;
        if (e->key == "check_updates_weekly") {
            s.check_updates_weekly =
                e->value == "1" || e->value == "on" || e->value == "yes" || e->value == "true";
        } else if (e->key == "last_check") {
            s.last_check = std::string(e->value);
        } else if (e->key == "display_timezone") {
            s.display_timezone = std::string(e->value);
        }
    }
    return s;
}

std::string settings_text(const Settings& settings, std::string_view old_text) {
    std::string own = fmt::format("check_updates_weekly={}\n", settings.check_updates_weekly);
    if (settings.last_check) own += fmt::format("last_check={}\n", *settings.last_check);
    if (settings.display_timezone)
        own += fmt::format("display_timezone={}\n", *settings.display_timezone);

    std::string text;
    bool own_written = false;
    for (std::string_view line : split_lines(old_text)) {
        auto e = entry_of(line);
        if (e && is_own_key(e->key)) {
            if (!own_written) text += own;
            own_written = true;
            continue;
        }
        // A CR at the end of a kept line would become part of its new line
        // ending; it carries nothing (it is white space or in a line that is
        // skipped anyway).
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        text.append(line);
        text += '\n';
    }
    if (!own_written) text += own;
    return text;
}

Settings load_settings() {
    auto bytes = read_whole(data_dir() / kSettingsFile);
    if (!bytes) return Settings{};
    return parse_settings(*bytes);
}

std::expected<void, std::string> save_settings(const Settings& settings) {
    fs::path folder = data_dir();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return std::unexpected(ec.message());
    fs::path file = folder / kSettingsFile;
    std::string old = read_whole(file).value_or(std::string());
    return replace_file(file, settings_text(settings, old));
}

std::string diagnostic_line(long long seconds, std::string_view message) {
    return fmt::format("[{}] {}\n", seconds < 0 ? 0 : seconds, one_line_text(message));
}

long long diagnostic_seconds_now() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    long long seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    return seconds < 0 ? 0 : seconds;
}

fs::path diagnostics_log() { return data_dir() / kLogFile; }

void append_diagnostic(std::string_view message) {
    fs::path folder = data_dir();
    std::error_code ec;
    fs::create_directories(folder, ec);
    (void)append_to_file(folder / kLogFile, diagnostic_line(diagnostic_seconds_now(), message));
}

}  // namespace corvane
