// Extensions of a Chromium-family profile, from "Preferences" and
// "Secure Preferences".
#include <fmt/format.h>

#include <array>
#include <map>
#include <string_view>

#include "extract/browser_time.h"
#include "extract/chromium_reader.h"
#include "extract/reader_steps.h"
#include "extract/utf8.h"
#include "platform/files.h"

namespace corvane {
namespace {

// Read in this order: an extension listed in both files takes its row from
// the second, which the browser protects against tampering.
constexpr std::array<std::string_view, 2> kPreferenceFiles = {"Preferences", "Secure Preferences"};

using ExtensionsById = std::map<std::string, ExtensionRow>;

std::string file_label(const std::filesystem::path& file) {
    std::string name = path_bytes(file.filename());
    return name.empty() || !is_valid_utf8(name) ? std::string("prefs") : name;
}

bool is_integer(const Json* value, std::int64_t wanted) {
    if (!value) return false;
    if (value->is_number_unsigned())
        return wanted >= 0 && value->get<std::uint64_t>() == static_cast<std::uint64_t>(wanted);
    return value->is_number_integer() && value->get<std::int64_t>() == wanted;
}

// Older browsers write "state" (1 for enabled); current ones write only
// "disable_reasons", a list of reasons or, in some versions, an integer bit
// set, and leave it out or empty while nothing disables the extension. An
// entry that has a "state" is judged by it alone.
bool is_enabled(const Json& entry) {
    if (const Json* state = json_member(entry, "state")) return is_integer(state, 1);
    const Json* reasons = json_member(entry, "disable_reasons");
    if (!reasons) return true;
    if (reasons->is_array()) return reasons->empty();
    return is_integer(reasons, 0);
}

// "install_time" where the browser writes it; current browsers write the
// same time stamp as "first_install_time" instead. A present but unreadable
// "install_time" gives none rather than a second guess.
std::optional<UtcDateTime> install_time(const Json& entry) {
    const char* member = json_member(entry, "install_time") ? "install_time" : "first_install_time";
    auto text = json_string_member(entry, member);
    if (!text) return std::nullopt;
    auto t = parse_chromium_timestamp(*text);
    return t ? chromium_time(*t) : std::nullopt;
}

void add_extensions(const Json& root, const RowLabels& labels, ExtensionsById& rows) {
    const Json* settings = json_at_pointer(root, "/extensions/settings");
    if (!settings || !settings->is_object()) return;
    for (const auto& [id, entry] : settings->items()) {
        const Json* manifest = json_member(entry, "manifest");
        if (!manifest || !manifest->is_object()) continue;
        rows.insert_or_assign(
            id,
            ExtensionRow{labels.browser, labels.profile, id,
                         json_text(json_member(*manifest, "name")).value_or("(unnamed)"),
                         json_string_member(*manifest, "version").value_or(std::string()),
                         json_text(json_member(*manifest, "description")).value_or(std::string()),
                         install_time(entry), is_enabled(entry)});
    }
}

}  // namespace

std::optional<std::string> json_text(const Json* value) {
    if (!value) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    return json_string_member(*value, "message");
}

void read_chromium_extensions(const ProfileInfo& profile, const RowLabels& labels,
                              ProfileArtifacts& out) {
    ExtensionsById rows;
    std::optional<std::string> first_error;
    for (std::string_view name : kPreferenceFiles) {
        const std::filesystem::path file = profile.path / name;
        const std::string label = file_label(file);
        auto root = load_json_file(file, label, label);
        if (!root) {
            if (!first_error) first_error = std::move(root.error());
        } else if (*root) {
            add_extensions(**root, labels, rows);
        }
    }
    // A file that failed matters only when nothing at all was found: the
    // other file usually lists the same extensions.
    if (rows.empty() && first_error)
        out.warnings.push_back(fmt::format("extensions: {}", *first_error));
    for (auto& [id, row] : rows) out.extensions.push_back(std::move(row));
}

}  // namespace corvane
