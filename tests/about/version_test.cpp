// The version rules: what a version file may hold and which version is newer.
#include "about/version.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(ValidateVersionText, Table) {
    // Exactly 32 bytes, the longest text accepted; the rows after it probe both sides of that
    // limit.
    const std::string digits32 = "1.2.3.4.5.6.7.8.9.10.11.12.13.14";  // 32 bytes
    const struct {
        std::string in;
        std::optional<std::string> out;
    } cases[] = {
        {"1.0.1", "1.0.1"},
        {"v1.2.3\n", "1.2.3"},
        {"  v1.2.3\r\n", "1.2.3"},
        {"1.0.0-beta2", "1.0.0-beta2"},
        {"2024.1", "2024.1"},
        {"\xc2\xa0"
         "1.0\xe3\x80\x80",
         "1.0"},  // Unicode blanks at the ends are trimmed
        {digits32, digits32},
        {"v" + digits32.substr(0, 31), digits32.substr(0, 31)},
        {digits32 + "5", std::nullopt},  // 33 bytes
        {"v" + digits32, std::nullopt},  // 33 bytes before the "v" goes
        {"V1.2.3", std::nullopt},
        {"1.2.3 beta", std::nullopt},
        {"<html><body>1.0.1</body></html>", std::nullopt},
        {"1.0.0+build", std::nullopt},
        {"1_0", std::nullopt},
        {"v", std::nullopt},
        {"vv1", std::nullopt},
        {"", std::nullopt},
        {" \n", std::nullopt},
        {"1.0\n1.1", std::nullopt},
        {"1/2", std::nullopt},
        {"beta1", std::nullopt},
        {".1", std::nullopt},
        {"1.\xc3\xa9", std::nullopt},
    };
    // The input is printed with any failure, so a failing row names itself.
    for (const auto& c : cases) EXPECT_EQ(validate_version_text(c.in), c.out) << c.in;
}

// Every run of digits becomes one component and everything else only separates them: "1.0.0-beta2"
// gives 1, 0, 0, 2 and "007" gives 7. A run above 4294967295 is dropped rather than wrapped, so
// "1.4294967296.2" gives 1, 2.
TEST(VersionComponents, Table) {
    using V = std::vector<std::uint32_t>;
    const struct {
        const char* in;
        V out;
    } cases[] = {
        {"1.0.0", {1, 0, 0}},
        {"1.0.0-beta2", {1, 0, 0, 2}},
        {"0.9.12", {0, 9, 12}},
        {"..7..", {7}},
        {"", {}},
        {"abc", {}},
        {"4294967295", {4294967295u}},
        {"4294967296", {}},
        {"99999999999999999999999", {}},
        {"1.4294967296.2", {1, 2}},
        {"007", {7}},
    };
    for (const auto& c : cases) EXPECT_EQ(version_components(c.in), c.out) << c.in;
}

TEST(VersionIsNewer, Table) {
    const struct {
        const char* remote;
        const char* running;
        bool newer;
    } cases[] = {
        {"1.0.1", "1.0.0", true},       {"1.0.0", "1.0.1", false},  {"1.0", "1.0.0", false},
        {"1.0.0", "1.0", false},        {"1.0.0.1", "1.0", true},   {"0.9.12", "0.9.9", true},
        {"1.0.0-beta2", "1.0.0", true}, {"2024.1", "1.0.0", true},  {"1.0.0", "1.0.0", false},
        {"4294967296", "0", false},     {"4294967296", "1", false}, {"10", "9", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(version_is_newer(c.remote, c.running), c.newer)
            << c.remote << " vs " << c.running;
}

}  // namespace
}  // namespace corvane
