// Add-ons of a Firefox-family profile, from its "extensions.json" file.
#include <fmt/format.h>

#include <limits>

#include "extract/browser_time.h"
#include "extract/json_file.h"
#include "extract/reader_steps.h"

namespace corvane {
namespace {

// A JSON integer that fits a signed 64-bit value, as milliseconds since 1970.
// Numbers written with a fraction or an exponent are not integers.
std::optional<UtcDateTime> install_date(const Json& addon) {
    const Json* value = json_member(addon, "installDate");
    if (!value) return std::nullopt;
    // Non-negative integers may be held as unsigned, so that form is checked first.
    if (value->is_number_unsigned()) {
        auto ms = value->get<std::uint64_t>();
        // An unsigned value above the signed 64-bit maximum gives none rather than wrapping
        // negative.
        if (ms > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return unix_millis_time(static_cast<std::int64_t>(ms));
    }
    // A negative integer such as -1 gives 1969-12-31 at 23:59:59.999.
    if (value->is_number_integer()) return unix_millis_time(value->get<std::int64_t>());
    // Strings, fractions, exponents and booleans give none, and the row stays undated.
    return std::nullopt;
}

std::optional<std::string> string_at(const Json& value, const char* pointer) {
    const Json* found = json_at_pointer(value, pointer);
    if (!found || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<ExtensionRow> read_addon(const Json& addon, const RowLabels& labels) {
    auto id = json_string_member(addon, "id");
    // An add-on with a missing or empty id gives no row.
    if (!id || id->empty()) return std::nullopt;
    // The localized name comes first, then the top-level "name", then "(unnamed)".
    std::string name = string_at(addon, "/defaultLocale/name")
                           .or_else([&] { return json_string_member(addon, "name"); })
                           .value_or("(unnamed)");
    // Enabled only when "active" is the boolean true; a missing member or any other type counts as
    // disabled.
    const Json* active = json_member(addon, "active");
    return ExtensionRow{labels.browser,
                        labels.profile,
                        std::move(*id),
                        std::move(name),
                        json_string_member(addon, "version").value_or(std::string()),
                        string_at(addon, "/defaultLocale/description").value_or(std::string()),
                        install_date(addon),
                        active && active->is_boolean() && active->get<bool>()};
}

}  // namespace

void read_firefox_addons(const ProfileInfo& profile, const RowLabels& labels,
                         ProfileArtifacts& out) {
    auto root =
        load_json_file(profile.path / "extensions.json", "extensions.json", "extensions.json");
    // A load error gives one warning and no rows.
    if (!root) {
        out.warnings.push_back(fmt::format("extensions: {}", root.error()));
        return;
    }
    // A successful load that yields no document ends the step silently.
    if (!*root) return;
    const Json* addons = json_member(**root, "addons");
    // A missing or non-array "addons" also gives no rows and no warning.
    if (!addons || !addons->is_array()) return;
    for (const Json& addon : *addons) {
        if (auto row = read_addon(addon, labels)) out.extensions.push_back(std::move(*row));
    }
}

}  // namespace corvane
