// Addresses, user agent and the texts of curl's arguments and exit codes.
#include "about/server.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Server, AddressesAndTexts) {
    ServiceOptions o;
    EXPECT_TRUE(o.server_base.starts_with("https://"));
    o.server_base = "https://host.test";
    // The argument replaces the first "{}" in the path, and the result follows server_base; the
    // next check shows a second "{}" left as it is.
    EXPECT_EQ(server_url(o, "/pages/version/{}.txt", "corvane-browser-viewer"),
              "https://host.test/pages/version/corvane-browser-viewer.txt");
    EXPECT_EQ(server_url(o, "/a/{}/{}", "id"), "https://host.test/a/id/{}") << "first only";
    EXPECT_EQ(product_page_url(o), "https://host.test/pages/tools.html");
    EXPECT_EQ(user_agent("corvane-browser-viewer", "1.0.0"), "corvane-browser-viewer/1.0.0");

    EXPECT_EQ(curl_safety_arguments().front(), "-q") << "curl reads -q only as the first argument";
    // Whole seconds are written without a fraction (8000 ms gives "8"); anything else gets three
    // decimals (700 ms gives "0.700", 1050 ms gives "1.050").
    EXPECT_EQ(curl_seconds(std::chrono::milliseconds(8000)), "8");
    EXPECT_EQ(curl_seconds(std::chrono::milliseconds(120000)), "120");
    EXPECT_EQ(curl_seconds(std::chrono::milliseconds(700)), "0.700");
    EXPECT_EQ(curl_seconds(std::chrono::milliseconds(1050)), "1.050");
    // A present exit code is written as Some(n), keeping its sign, and a missing one as None. This
    // is the form the diagnostic lines carry.
    EXPECT_EQ(exit_code_text(0), "Some(0)");
    EXPECT_EQ(exit_code_text(22), "Some(22)");
    EXPECT_EQ(exit_code_text(-1), "Some(-1)");
    EXPECT_EQ(exit_code_text(std::nullopt), "None");
}

}  // namespace
}  // namespace corvane
