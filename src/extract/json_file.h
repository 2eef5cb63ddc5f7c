// The browsers' JSON files: reading them whole as UTF-8 text, parsing, and
// looking members up without exceptions.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace corvane {

using Json = nlohmann::json;

// The whole file as text, when `path` itself is a regular file (see
// read_regular_file: a symbolic link is not looked through, since under a
// mounted drive image an absolute link would point into the investigator's
// own machine). Error: why it was not read, with the operating system's
// message, (as TooLarge) that it holds more than `max_bytes`, or (as Failed)
// the note that the bytes are not valid UTF-8.
std::expected<std::string, FileReadError> read_utf8_file(const std::filesystem::path& path,
                                                         std::uint64_t max_bytes = UINT64_MAX);

// The largest JSON file of a profile that is read: a browser's own are at
// most tens of megabytes, and a parsed value takes several times its text.
inline constexpr std::uint64_t kMaxJsonFileBytes = std::uint64_t{128} << 20;

// Parses `text` as exactly one JSON value (whitespace may follow it, nothing
// else). Nesting deeper than 127 arrays and objects fails, which bounds every
// recursive walk over the result; the check takes time linear in the text.
// Error: the JSON reader's message, made valid UTF-8 (it may quote input).
// When memory runs out, std::bad_alloc passes on, the part already parsed
// given back with release_json.
std::expected<Json, std::string> parse_json(std::string_view text);

// Empties `value`, members before their containers, taking no memory on the
// way (the recursion is as deep as the tree, at most 127 levels for a tree
// parse_json made). The library's own release of a tree first asks for room
// to list its members, and a release that fails ends the program, so a tree
// that may outlive free memory is given back through this.
void release_json(Json& value) noexcept;

// Sole owner of a parsed tree, released with release_json when the owner
// ends (also while a std::bad_alloc unwinds past it). Reads as the tree.
class OwnedJson {
  public:
    explicit OwnedJson(Json value) noexcept : value_(std::move(value)) {}
    OwnedJson(OwnedJson&& other) noexcept : value_(std::move(other.value_)) {}
    OwnedJson& operator=(OwnedJson&& other) noexcept {
        release_json(value_);
        value_ = std::move(other.value_);
        return *this;
    }
    OwnedJson(const OwnedJson&) = delete;
    OwnedJson& operator=(const OwnedJson&) = delete;
    ~OwnedJson() { release_json(value_); }

    const Json& value() const { return value_; }
    operator const Json&() const { return value_; }  // NOLINT: reads as the tree

  private:
    Json value_;
};

// The member `key` of `value`, or null when `value` is no object or has none.
const Json* json_member(const Json& value, std::string_view key);

// The value at the JSON pointer (RFC 6901) `pointer`, or null when there is
// none (also when a step of the path is not a container).
const Json* json_at_pointer(const Json& value, const char* pointer);

// The member `key` if it is a string, else none.
std::optional<std::string> json_string_member(const Json& value, std::string_view key);

}  // namespace corvane
