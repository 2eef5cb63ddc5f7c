// An immutable text that rows can share, so that a text repeated in many
// rows (the folder path of every bookmark in a folder) is held once.
#pragma once

#include <fmt/format.h>

#include <concepts>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvane {

// Copies refer to the same characters, which never change; a copy costs a
// reference count, not the text. Safe to copy and read from any thread. Reads
// as a std::string_view; the empty text holds no buffer.
class SharedText {
  public:
    SharedText() = default;
    SharedText(std::string text)  // NOLINT: a text is a shared text
        : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}  // NOLINT
    explicit SharedText(std::string_view text) : SharedText(std::string(text)) {}

    std::string_view view() const { return text_ ? std::string_view(*text_) : std::string_view(); }
    operator std::string_view() const { return view(); }  // NOLINT
    std::size_t size() const { return view().size(); }
    bool empty() const { return view().empty(); }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.view() == b.view();
    }
    // Any other text compares by its characters (exactly, so no conversion
    // to either side is needed).
    template <class Text>
    requires(std::convertible_to<const Text&, std::string_view> &&
             !std::same_as<Text, SharedText>) friend bool
    operator==(const SharedText& a, const Text& b) {
        return a.view() == std::string_view(b);
    }
    friend std::ostream& operator<<(std::ostream& os, const SharedText& t) {
        return os << t.view();
    }

  private:
    std::shared_ptr<const std::string> text_;
};

// Hands out one SharedText per distinct text, so rows that repeat a text
// read from their source (a parent folder's title) share it. Holds each
// distinct text once, for as long as it lives.
class SharedTextPool {
  public:
    SharedText get(std::string text) {
        auto found = texts_.find(std::string_view(text));
        if (found != texts_.end()) return found->second;
        SharedText shared(std::move(text));
        texts_.emplace(shared.view(), shared);
        return shared;
    }

  private:
    // Each key views the characters of its own value.
    std::unordered_map<std::string_view, SharedText> texts_;
};

}  // namespace corvane

template <>
struct fmt::formatter<corvane::SharedText> : fmt::formatter<std::string_view> {
    auto format(const corvane::SharedText& text, format_context& ctx) const {
        return fmt::formatter<std::string_view>::format(text.view(), ctx);
    }
};
