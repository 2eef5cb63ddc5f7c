#include "extract/json_file.h"

#include <iterator>
#include <new>

#include "extract/utf8.h"
#include "platform/files.h"

namespace corvane {
namespace {

constexpr int kMaxNesting = 127;

// True when arrays and objects nest deeper than `limit` anywhere in `text`,
// counted in one pass over the bytes. Brackets inside strings do not count;
// a string ends at the first quote that no backslash escapes. Text that is
// not JSON is counted all the same: the parser refuses it afterwards.
bool nests_deeper_than(std::string_view text, int limit) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::expected<std::string, FileReadError> read_utf8_file(const std::filesystem::path& path,
                                                         std::uint64_t max_bytes) {
    auto text = read_regular_file(path, max_bytes);
    if (!text) return std::unexpected(std::move(text.error()));
    if (!is_valid_utf8(*text))
        return std::unexpected(
            FileReadError{FileReadProblem::Failed, "stream did not contain valid UTF-8"});
    return std::move(*text);
}

std::expected<Json, std::string> parse_json(std::string_view text) {
    // The parser would skip a byte-order mark, but it is not white space and
    // a file that starts with one is not JSON.
    if (text.starts_with("\xEF\xBB\xBF"))
        return std::unexpected("syntax error at byte 1: a byte-order mark is not JSON");
    // Checked before parsing: a parser callback would do it too, but makes
    // the parse quadratic in a container's size.
    if (nests_deeper_than(text, kMaxNesting))
        return std::unexpected("nesting of arrays and objects deeper than 127 levels");
    // The library's own parse of a whole value, but with the tree held
    // here, so that a parse that runs out of memory can give back what it
    // built (see release_json).
    Json root;
    nlohmann::detail::json_sax_dom_parser<Json> builder(root, true);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& e) {
        release_json(root);
        return std::unexpected(to_lossy_utf8(e.what()));
    } catch (const std::bad_alloc&) {
        release_json(root);
        throw;
    }
    return root;
}

void release_json(Json& value) noexcept {
    if (value.is_array()) {
        auto& items = *value.get_ptr<Json::array_t*>();
        while (!items.empty()) {
            release_json(items.back());
            items.pop_back();
        }
    } else if (value.is_object()) {
        auto& members = *value.get_ptr<Json::object_t*>();
        while (!members.empty()) {
            auto last = std::prev(members.end());
            release_json(last->second);
            members.erase(last);
        }
    }
    // What is left holds nothing the library must list to release.
    value = nullptr;
}

const Json* json_member(const Json& value, std::string_view key) {
    if (!value.is_object()) return nullptr;
    auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
}

const Json* json_at_pointer(const Json& value, const char* pointer) {
    try {
        Json::json_pointer where(pointer);
        if (!value.contains(where)) return nullptr;
        return &value.at(where);
    } catch (const Json::exception&) {
        return nullptr;
    }
}

std::optional<std::string> json_string_member(const Json& value, std::string_view key) {
    const Json* member = json_member(value, key);
    if (!member || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

}  // namespace corvane
