// Bookmarks of a Chromium-family profile, from its "Bookmarks" JSON file.
#include <fmt/format.h>

#include <array>
#include <string_view>
#include <utility>

#include "extract/browser_time.h"
#include "extract/chromium_reader.h"
#include "extract/reader_steps.h"
#include "extract/utf8.h"

namespace corvane {
namespace {

// The roots that hold the user's bookmarks, in the order they are read, with
// the folder text their bookmarks get. Other members of "roots" are ignored.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kRoots = {{
    {"bookmark_bar", "Bookmarks Bar"},
    {"other", "Other Bookmarks"},
    {"synced", "Mobile Bookmarks"},
}};

// The date a bookmark was added; one without a readable date is dated now.
UtcDateTime date_added(const Json& child) {
    if (auto text = json_string_member(child, "date_added"))
        if (auto t = parse_chromium_timestamp(*text))
            if (auto when = chromium_time(*t)) return *when;
    return utc_now();
}

}  // namespace

void walk_bookmark_folder(const Json& node, const SharedText& folder, const SharedText& browser,
                          const SharedText& profile, std::vector<BookmarkRow>& bookmarks) {
    const Json* children = json_member(node, "children");
    if (!children || !children->is_array()) return;
    for (const Json& child : *children) {
        std::string type = json_string_member(child, "type").value_or(std::string());
        std::string name = json_string_member(child, "name").value_or(std::string());
        if (type == "url") {
            std::string url = json_string_member(child, "url").value_or(std::string());
            bookmarks.push_back(BookmarkRow{browser, profile, folder, std::move(name),
                                            std::move(url), date_added(child)});
        } else if (type == "folder") {
            walk_bookmark_folder(child, SharedText(fmt::format("{}  >  {}", folder, name)), browser,
                                 profile, bookmarks);
        }
    }
}

void read_chromium_bookmarks(const ProfileInfo& profile, const RowLabels& labels,
                             ProfileArtifacts& out) {
    auto warn = [&](std::string_view cause) {
        out.warnings.push_back(fmt::format("bookmarks: {}", cause));
    };
    const std::filesystem::path file = profile.path / "Bookmarks";
    auto root = load_json_file(file, path_display_text(file), "Bookmarks JSON");
    if (!root) return warn(root.error());
    if (!*root) return;
    const Json* roots = json_member(**root, "roots");
    if (!roots || !roots->is_object()) return warn("no roots in Bookmarks JSON");
    for (const auto& [key, folder] : kRoots) {
        if (const Json* node = json_member(*roots, key))
            walk_bookmark_folder(*node, SharedText(folder), labels.browser, labels.profile,
                                 out.bookmarks);
    }
}

}  // namespace corvane
