// The property the opener's escaping must keep: for every address handed
// over, a browser reads the same scheme and host from what the opener is
// given as from the stored address. A browser reads addresses by the WHATWG
// URL rules; Node's URL class is a parser of those rules, run here on both
// texts of each case.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "platform/url_opener.h"
#include "support/fixtures.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

// Prints, for each address of the JSON array in the file it is given, its
// [scheme, host, port] as the WHATWG rules read it, or "invalid".
constexpr const char* kParse = R"(
const urls = JSON.parse(require('fs').readFileSync(process.argv[1], 'utf8'));
console.log(JSON.stringify(urls.map(u => {
  try { const p = new URL(u); return [p.protocol, p.hostname, p.port]; }
  catch (e) { return 'invalid'; }
})));
)";

nlohmann::json whatwg_parse(const std::vector<std::string>& urls) {
    test::TempTree t;
    test::write_file(t / "urls.json", nlohmann::json(urls).dump());
    auto run = run_program("node", {"-e", kParse, (t / "urls.json").string()});
    // node is part of the test set-up (scripts/setup): its absence fails.
    EXPECT_TRUE(run) << (run ? "" : run.error().message);
    if (!run) return nlohmann::json::array();
    EXPECT_EQ(run->exit_code, 0) << run->err;
    return nlohmann::json::parse(run->out, nullptr, false);
}

TEST(UrlOpenerWhatwg, TheOpenersAddressKeepsSchemeAndHost) {
    // Each stored address with the host a browser reads from it ("" when it
    // reads none), so that the table itself is checked against the parser.
    const struct {
        std::string url, host;
    } cases[] = {
        {"https://good.example\\@evil.example/", "good.example"},
        {"https://good.example\\\\@evil.example/", "good.example"},
        {"http://a.example\\b.example\\c", "a.example"},
        {"https://good.example%5C@evil.example/", "evil.example"},
        {"https://user@good.example/", "good.example"},
        {"https://good.example@evil.example/", "evil.example"},
        {"https://a@b@evil.example/", "evil.example"},
        {"https://good.example%2F@evil.example/", "evil.example"},
        {"https://good.example%2Fevil.example/", ""},
        {"https://good.example/%2F..%2F@evil.example/", "good.example"},
        {"https://[::1]:8080/", "[::1]"},
        {"https://[::ffff:127.0.0.1]/x", "[::ffff:7f00:1]"},
        {"https://[2001:db8::1]\\@evil.example/", "[2001:db8::1]"},
        {"https://[::1 ]/", ""},
        {"https://b\xc3\xbc"
         "cher.example/stra\xc3\x9f"
         "e",
         "xn--bcher-kva.example"},
        {"https://\xe4\xbe\x8b\xe3\x81\x88.\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88/",
         "xn--r8jz45g.xn--zckzah"},
        {"https://xn--bcher-kva.example/", "xn--bcher-kva.example"},
        {"https://good.example\"@evil.example/", "evil.example"},
        {"https://a\"b.example/", "a\"b.example"},
        {"https://good.example/\" --new-window \"https://evil.example/", "good.example"},
        {"https://good.example/'x'`y`", "good.example"},
        {"https://good.exa\tmple/", "good.example"},
        {"https://good.example\n@evil.example/", "evil.example"},
        {"https://good.example\r\n/path", "good.example"},
        {"https://good.example ", "good.example"},
        {"https://good.example\x01", "good.example"},
        {"https://good.example/a b", "good.example"},
        {"https://good example/", ""},
        {"https://good.example\x7f/", ""},
        {"https://good.example:443/", "good.example"},
        {"https://good.example:44\"3/", ""},
        {"https://good.example#@evil.example/", "good.example"},
        {"https://good.example?@evil.example/", "good.example"},
        {"HTTPS://GOOD.EXAMPLE/", "good.example"},
        {"http:good.example", "good.example"},
        {"https:\\\\good.example\\x", "good.example"},
        {"https://%67ood.example/", "good.example"},
        {"https://0x7f.1/", "127.0.0.1"},
    };
    std::vector<std::string> stored, given;
    for (const auto& c : cases) {
        ASSERT_TRUE(is_web_url(c.url)) << c.url;
        stored.push_back(c.url);
        given.push_back(url_for_opener(c.url));
    }
    const nlohmann::json read_stored = whatwg_parse(stored), read_given = whatwg_parse(given);
    ASSERT_EQ(read_stored.size(), std::size(cases));
    ASSERT_EQ(read_given.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(stored[i] + " given as " + given[i]);
        EXPECT_EQ(read_given[i], read_stored[i]) << "scheme, host and port as a browser reads them";
        if (cases[i].host.empty())
            EXPECT_EQ(read_stored[i], "invalid");
        else
            EXPECT_EQ(read_stored[i][1], cases[i].host);
    }
}

}  // namespace
}  // namespace corvane
