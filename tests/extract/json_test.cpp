// The JSON reader as the profile readers use it: whole files, strict ends,
// the nesting limit, and member lookups that never throw.
#include <gtest/gtest.h>

#include "extract/chromium_reader.h"
#include "extract/json_file.h"
#include "extract/utf8.h"
#include "support/profile_test.h"

namespace corvane {
namespace {

// Tests the JSON reader from text to lookups: parse_json takes exactly one value followed only by
// whitespace, refuses nesting past 127 arrays and objects counted outside strings, and gives an
// error text that must be valid UTF-8. The lookups answer null or nullopt for a wrong type or
// missing path rather than throwing, and read_utf8_file returns either the whole file or a
// FileReadProblem with a message. nested builds deep inputs as depth copies of open, then inner,
// then depth copies of close: nested(2, "[", "]") is [[1]], and nested(64, "{\"k\":[", "]}")
// reaches 128 levels because each copy opens two containers.
std::string nested(int depth, const char* open, const char* close, const char* inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(ParseJson, AcceptsOneValueAndNothingAfterIt) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    } cases[] = {
        {"object", R"({"a": [1, 2, {"b": null}]})", true},
        {"trailing whitespace", "{\"a\": 1}\n\t ", true},
        {"text after the value", R"({"a": 1} x)", false},
        {"a second value", R"({"a": 1}{"b": 2})", false},
        {"empty", "", false},
        {"cut off", R"({"a": [1, 2)", false},
        {"comment", "{\"a\": 1} // note", false},
        {"byte-order mark first", "\xEF\xBB\xBF{\"a\": 1}", false},
        {"127 arrays deep", nested(127, "[", "]"), true},
        {"128 arrays deep", nested(128, "[", "]"), false},
        {"127 objects deep", nested(127, "{\"k\":", "}"), true},
        {"128 objects deep", nested(128, "{\"k\":", "}"), false},
        {"mixed 128 deep", nested(64, "{\"k\":[", "]}"), false},
        {"200 levels", nested(200, "[", "]"), false},
        {"100000 levels", nested(100000, "[", "]"), false},
        {"127 deep with an empty innermost container", nested(126, "[", "]", "[]"), true},
        {"128 deep with an empty innermost container", nested(127, "[", "]", "[]"), false},
    };
    // Every rejected text must come with a non-empty reason, and that reason is printed whenever
    // acceptance does not match the case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto value = parse_json(c.text);
        EXPECT_EQ(value.has_value(), c.ok) << (value ? "" : value.error());
        if (!value) {
            EXPECT_FALSE(value.error().empty());
        }
    }
    // Past the limit the text names the limit, 127, rather than the depth reached, here 200.
    auto deep = parse_json(nested(200, "[", "]"));
    ASSERT_FALSE(deep);
    EXPECT_EQ(deep.error(), "nesting of arrays and objects deeper than 127 levels");
}

TEST(JsonLookups, NeverThrowOnWrongTypes) {
    auto value = parse_json(R"({"a": {"b": "text", "n": 5}, "list": [10, 20], "s": "x"})");
    ASSERT_TRUE(value);
    EXPECT_EQ(json_at_pointer(*value, "/a/b")->get<std::string>(), "text");
    EXPECT_EQ(json_at_pointer(*value, "/list/1")->get<int>(), 20);
    // Each pointer fails in its own way: a missing member, a member of a string, a name or an
    // out-of-range index into a two-element array, the past-the-end "-", a step below a string, no
    // leading slash, and "~2", which is no escape because JSON Pointer defines only ~0 and ~1.
    for (const char* pointer : {"/a/missing", "/s/b", "/list/name", "/list/5", "/list/-", "/a/b/c",
                                "no-slash", "/a/~2"}) {
        SCOPED_TRACE(pointer);
        EXPECT_EQ(json_at_pointer(*value, pointer), nullptr);
    }
    EXPECT_EQ(json_member(*value, "nope"), nullptr);
    EXPECT_EQ(json_member((*value)["list"], "a"), nullptr);
    EXPECT_EQ(json_string_member(*value, "s"), "x");
    // A member that exists but holds a number still gives nullopt from json_string_member.
    EXPECT_EQ(json_string_member((*value)["a"], "n"), std::nullopt);
}

TEST(JsonText, StringOrMessage) {
    struct Case {
        const char* json;
        std::optional<std::string> expected;
    } cases[] = {
        {R"("Blocker")", "Blocker"},
        {R"("__MSG_appName__")", "__MSG_appName__"},
        {R"("")", ""},
        {R"({"message": "Localised"})", "Localised"},
        {R"({"message": 5})", std::nullopt},
        {R"({"description": "x"})", std::nullopt},
        {R"(["Blocker"])", std::nullopt},
        {"17", std::nullopt},
        {"null", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto value = parse_json(c.json);
        ASSERT_TRUE(value);
        // A plain string comes back unchanged, even a __MSG_ placeholder; an object gives its
        // message member only when that member is a string; any other value gives nullopt.
        EXPECT_EQ(json_text(&*value), c.expected);
    }
    EXPECT_EQ(json_text(nullptr), std::nullopt);
}

TEST(ReadUtf8File, WholeFileOrTheReason) {
    test::TempTree dir;
    auto good = dir.path() / "good.json";
    // The file is the 14 bytes of the object followed by 200000 spaces, so the size check shows
    // that the whole file is returned and not only a first buffer.
    test::write_file(good, std::string("{\"a\": \"K\xC3\xB6ln\"}") + std::string(200000, ' '));
    auto text = read_utf8_file(good);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 200000u + 14u);

    auto bad = dir.path() / "bad.json";
    test::write_file(bad, "{\"a\": \"\xC3\x28\"}");
    auto not_text = read_utf8_file(bad);
    ASSERT_FALSE(not_text);
    // Bytes that are not UTF-8 fail the read with the Failed problem and this exact message.
    EXPECT_EQ(not_text.error().problem, FileReadProblem::Failed);
    EXPECT_EQ(not_text.error().message, "stream did not contain valid UTF-8");
}

// Links, pipes and devices: json_posix_test.cpp.
TEST(ReadUtf8File, FoldersAndMissingNamesAreNotRead) {
    test::TempTree dir;
    test::write_file(dir.path() / "file", "x");
    std::filesystem::create_directory(dir.path() / "folder");
    struct Case {
        const char* name;
        FileReadProblem problem;
    } cases[] = {
        {"folder", FileReadProblem::NotRegular},
        {"missing", FileReadProblem::Absent},
        {"file/below", FileReadProblem::Absent},
    };
    // A name below a regular file counts as Absent, like a missing name, while a folder is
    // NotRegular; each failure must carry a message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = read_utf8_file(dir.path() / c.name);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().problem, c.problem) << read.error().message;
        EXPECT_FALSE(read.error().message.empty());
    }
}

TEST(ParseJson, NestingIsCountedOutsideStringsOnly) {
    // These 300 opening brackets would pass the 127 limit if they were counted; inside a string
    // they are only text.
    const std::string brackets(300, '[');
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    } cases[] = {
        {"brackets inside a string", "{\"k\": \"" + brackets + "\"}", true},
        {"an escaped quote does not end the string", "[\"\\\"" + brackets + "\"]", true},
        {"an escaped backslash does", "[\"\\\\\", " + nested(127, "[", "]") + "]", false},
        {"127 deep after a string with brackets", "[\"]]]]\", " + nested(126, "[", "]") + "]",
         true},
        {"128 deep after a string with brackets", "[\"]]]]\", " + nested(127, "[", "]") + "]",
         false},
        {"many siblings at depth 127", "[" + nested(125, "[", "]", "[1],[2],[3]") + "]", true},
    };
    // In the escaped-backslash case the string ends after the backslash pair, so the 127 arrays
    // after it sit inside the outer array and reach 128 levels. The string holding "]]]]" must not
    // lower the count either: 126 arrays inside the outer one make 127 and pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto value = parse_json(c.text);
        EXPECT_EQ(value.has_value(), c.ok) << (value ? "" : value.error());
    }
}

TEST(ParseJson, MessagesAreValidText) {
    // parse_json may be handed bytes that were never checked; the reader's
    // message quotes what it last read.
    for (std::string text : {std::string("[\"\xFF\xFE\"]"), std::string("{\"a\xC3\": 1}"),
                             std::string("[1, \xE2\x82]")}) {
        auto value = parse_json(text);
        ASSERT_FALSE(value);
        // Whatever bytes the input held, the error text itself must be valid UTF-8.
        EXPECT_TRUE(is_valid_utf8(value.error())) << value.error();
    }
}

}  // namespace
}  // namespace corvane
