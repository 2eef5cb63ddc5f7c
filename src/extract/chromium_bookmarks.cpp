// Bookmarks of a Chromium-family profile, from its "Bookmarks" JSON file.
#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <system_error>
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

// Each folder's path text is built once, but a long name above many folders
// is repeated in each of their paths: what the paths may take altogether, a
// floor plus an amount per byte of the file, far above what any browser's
// own file needs.
constexpr std::uint64_t kFolderTextFloor = 16 << 20;
constexpr std::uint64_t kFolderTextPerByte = 16;

// The date a bookmark was added; none when it has no readable date (the
// row is kept undated: any date put in its place would be made up).
std::optional<UtcDateTime> date_added(const Json& child) {
    if (auto text = json_string_member(child, "date_added"))
        if (auto t = parse_chromium_timestamp(*text)) return chromium_time(*t);
    return std::nullopt;
}

}  // namespace

bool walk_bookmark_folder(const Json& node, const SharedText& folder, const SharedText& browser,
                          const SharedText& profile, std::vector<BookmarkRow>& bookmarks,
                          std::uint64_t& folder_bytes_left) {
    const Json* children = json_member(node, "children");
    if (!children || !children->is_array()) return true;
    for (const Json& child : *children) {
        std::string type = json_string_member(child, "type").value_or(std::string());
        std::string name = json_string_member(child, "name").value_or(std::string());
        if (type == "url") {
            SharedText url(json_string_member(child, "url").value_or(std::string()));
            bookmarks.push_back(BookmarkRow{browser, profile, folder, std::move(name),
                                            std::move(url), date_added(child)});
        } else if (type == "folder") {
            const std::uint64_t bytes = folder.size() + 5 + name.size();
            if (bytes > folder_bytes_left) return false;
            folder_bytes_left -= bytes;
            if (!walk_bookmark_folder(child, SharedText(fmt::format("{}  >  {}", folder, name)),
                                      browser, profile, bookmarks, folder_bytes_left))
                return false;
        }
    }
    return true;
}

std::uint64_t folder_text_budget(std::uint64_t file_bytes) {
    return kFolderTextFloor + kFolderTextPerByte * file_bytes;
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
    std::error_code ec;
    const std::uint64_t budget = folder_text_budget(std::filesystem::file_size(file, ec));
    std::uint64_t left = budget;
    const std::size_t before = out.bookmarks.size();
    for (const auto& [key, folder] : kRoots) {
        const Json* node = json_member(*roots, key);
        if (node && !walk_bookmark_folder(*node, SharedText(folder), labels.browser, labels.profile,
                                          out.bookmarks, left))
            return warn(fmt::format(
                "folder paths would take more than {} bytes; read stopped after {} bookmarks",
                budget, out.bookmarks.size() - before));
    }
}

}  // namespace corvane
