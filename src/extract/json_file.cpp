#include "extract/json_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "extract/utf8.h"
#include "platform/files.h"

namespace corvane {
namespace {

constexpr int kMaxNesting = 127;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string os_error_text() { return std::generic_category().message(errno); }

// Thrown by the parser callback to stop at the nesting limit; never leaves
// parse_json.
struct TooDeep {};

}  // namespace

bool is_regular_file_here(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

std::expected<std::string, std::string> read_utf8_file(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, FileCloser> file(open_file(path, "rb"));
    if (!file) return std::unexpected(os_error_text());
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) return std::unexpected(os_error_text());
    if (!is_valid_utf8(text)) return std::unexpected("stream did not contain valid UTF-8");
    return text;
}

std::expected<Json, std::string> parse_json(std::string_view text) {
    // The parser would skip a byte-order mark, but it is not white space and
    // a file that starts with one is not JSON.
    if (text.starts_with("\xEF\xBB\xBF"))
        return std::unexpected("syntax error at byte 1: a byte-order mark is not JSON");
    // The callback sees the number of arrays and objects around the value it
    // reports; the 128th nested container starts at depth 127.
    auto limit_depth = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= kMaxNesting)
            throw TooDeep{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limit_depth);
    } catch (const Json::exception& e) {
        return std::unexpected(std::string(e.what()));
    } catch (const TooDeep&) {
        return std::unexpected("nesting of arrays and objects deeper than 127 levels");
    }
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
