// The feature request's body and status rules, and the request against a
// real local server with the real curl.
#include "about/feature_request.h"

#include <fmt/format.h>

#include "service_fixture.h"

namespace corvane {
namespace {

using namespace test;

// The product id of every request here; it appears in the body's "product" member, in the
// User-Agent as id/version and in the body file's name.
constexpr const char* kId = "corvane-browser-viewer";

TEST(JsonEscape, Table) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"\"", "\\\""},
        {"\\", "\\\\"},
        {"\t", "\\t"},
        {"\n", "\\n"},
        {"\r", "\\r"},
        {std::string(1, '\0'), "\\u0000"},
        {"\x01", "\\u0001"},
        {"\x1b", "\\u001b"},
        {"\x1f", "\\u001f"},
        {"\x7f", "\x7f"},
        {"/", "/"},
        {"\xc3\xa9", "\xc3\xa9"},
        {"\xe2\x80\xa8", "\xe2\x80\xa8"},
        {"a\"b\\c\td\ne\rf\x01g\x7fh\xc3\xa9", "a\\\"b\\\\c\\td\\ne\\rf\\u0001g\x7fh\xc3\xa9"},
    };
    // The input is streamed after the check so that a failing row names its case.
    for (const auto& c : cases) EXPECT_EQ(json_escape(c.in), c.out) << c.in;
}

// The four members come in a fixed order with no spaces between them, and an empty e-mail still
// appears as "".
TEST(FeatureRequestBody, MembersInOrderWithoutWhiteSpace) {
    EXPECT_EQ(feature_request_body("p", "1.0", "", "a \"b\"\n"),
              R"({"product":"p","version":"1.0","email":"","request":"a \"b\"\n"})");
}

// Only the text after the last marker counts, so a marker inside the server's body cannot decide.
// Spaces and a trailing newline around the digits are allowed. Anything that is not digits gives
// 0, and so does a value past uint32: 4294967295 is kept, 4294967296 gives 0.
TEST(HttpStatus, TheLastMarkerDecides) {
    const struct {
        const char* out;
        std::uint32_t status;
    } cases[] = {
        {"HTTP_STATUS:201", 201},
        {"thanksHTTP_STATUS:299", 299},
        {"HTTP_STATUS:500 body HTTP_STATUS:201", 201},
        {"HTTP_STATUS: 204 \n", 204},
        {"HTTP_STATUS:000", 0},
        {"no marker", 0},
        {"HTTP_STATUS:", 0},
        {"HTTP_STATUS:20x", 0},
        {"HTTP_STATUS:-1", 0},
        {"HTTP_STATUS:4294967295", 4294967295u},
        {"HTTP_STATUS:4294967296", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(http_status_of(c.out), c.status) << c.out;
}

// 2.x: what curl's run comes to: the status after the last marker decides,
// curl's exit code does not; a failure is one line with curl's exit code,
// the status, the body's size and curl's message.
TEST(RequestFailureLine, TheStatusDecides) {
    // Only 200..299 succeed, as 199 and 300 show. The exit appears as Some(n), or as None when the
    // run has no exit code. stderr is trimmed of its surrounding spaces and CR LF.
    const struct {
        const char* name;
        ChildOutput run;
        std::optional<std::string> line;
    } cases[] = {
        {"2.1 created", {0, "HTTP_STATUS:201", ""}, std::nullopt},
        {"2.2 299", {0, "HTTP_STATUS:299", ""}, std::nullopt},
        {"2.3 300",
         {0, "HTTP_STATUS:300", ""},
         "feature-request: exit=Some(0) http_status=300 body_bytes=42 stderr="},
        {"2.4 500 with an answer",
         {0, "oopsHTTP_STATUS:500", ""},
         "feature-request: exit=Some(0) http_status=500 body_bytes=42 stderr="},
        {"2.5 a marker in the body before the real one",
         {0, "HTTP_STATUS:500HTTP_STATUS:201", ""},
         std::nullopt},
        {"2.6 199",
         {0, "HTTP_STATUS:199", ""},
         "feature-request: exit=Some(0) http_status=199 body_bytes=42 stderr="},
        {"2.7 success whatever curl's exit",
         {56, "HTTP_STATUS:204", "curl: (56) cut"},
         std::nullopt},
        {"2.8 no answer: curl's code, its trimmed message",
         {7, "HTTP_STATUS:000", "  curl: (7) Failed to connect\r\n"},
         "feature-request: exit=Some(7) http_status=0 body_bytes=42 stderr=curl: (7) Failed to "
         "connect"},
        {"2.9 ended by a signal",
         {std::nullopt, "", ""},
         "feature-request: exit=None http_status=0 body_bytes=42 stderr="},
    };
    // body_bytes echoes the second argument, 42, and not the length of the output.
    for (const auto& c : cases) EXPECT_EQ(request_failure_line(c.run, 42), c.line) << c.name;
}

// The HTTPS server gets one route answering `status` and `body`, with the test's temporary folder
// as its inspect_dir. `body` is formatted into the JSON unescaped, so it must not hold quotes or
// backslashes.
class FeatureRequest : public ServiceTest {
  protected:
    void answer(int status, const std::string& body = "") const {
        servers().https->set_routes(fmt::format(
            R"({{"/api/feature-request.php": {{"status": {}, "body": "{}", "inspect_dir": "{}"}}}})",
            status, body, temp().string()));
    }
};

// One real round trip per outcome: success (with a marker in the answer
// before curl's own), and a failure status with its log line.
TEST_F(FeatureRequest, StatusesAndTheirLogLines) {
    // The expected body comes from the same builder, so the comparison checks that exactly these
    // bytes were posted.
    const std::string body = feature_request_body(kId, "1.0.0", "me@example.org", "Dark mode");
    const struct {
        const char* name;
        int status;
        const char* answer;
        Outcome outcome;
    } cases[] = {
        {"2.10 created, a marker in the answer before the real one", 201, "HTTP_STATUS:500",
         Outcome::Success},
        {"2.11 500", 500, "oops", Outcome::Failure},
    };
    // log_messages() returns every line logged so far in the test, so the expected list grows and
    // gains a line only for a failure.
    std::vector<std::string> expected_log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.status, c.answer);
        EXPECT_EQ(send_feature_request(kId, "1.0.0", "me@example.org", "Dark mode", options()),
                  c.outcome);
        EXPECT_EQ(servers().https->last_body(), body);
        if (c.outcome == Outcome::Failure)
            expected_log.push_back(fmt::format(
                "feature-request: exit=Some(0) http_status={} body_bytes={} stderr=", c.status,
                body.size()));
        EXPECT_EQ(log_messages(), expected_log);
        // The body file is removed after every run, whether it succeeded or failed.
        EXPECT_TRUE(temp_names("corvane-feature-").empty());
    }
}

// An answer without end stops curl at the output limit: the request fails
// with its own line, and the body file, which holds the e-mail, is gone.
TEST_F(FeatureRequest, AnAnswerWithoutEndStopsCurl) {
    // The route never ends its answer. The failure is reported by the 65536-byte output limit, not
    // by an exit= line.
    servers().https->set_routes(R"({"/api/feature-request.php": {"endless": true}})");
    EXPECT_EQ(send_feature_request(kId, "1.0.0", "me@example.org", "x", options()),
              Outcome::Failure);
    EXPECT_EQ(log_messages(), std::vector<std::string>{
                                  "feature-request curl stopped: its output passed 65536 bytes"});
    EXPECT_TRUE(temp_names("corvane-feature-").empty());
}

// The request mixes a tab, a quote, a slash, bytes above 0x7f and a newline, so the posted body
// exercises every escaping rule at once.
TEST_F(FeatureRequest, PostsTheExactBodyFromAPrivateFile) {
    answer(201);
    const std::string email = "";
    const std::string request = "Tab \t, quote \", slash /, \xc3\xa9 and\nnew line";
    ASSERT_EQ(send_feature_request(kId, "1.0.0", email, request, options()), Outcome::Success);
    EXPECT_EQ(servers().https->last_body(),
              "{\"product\":\"corvane-browser-viewer\",\"version\":\"1.0.0\",\"email\":\"\","
              "\"request\":\"Tab \\t, quote \\\", slash /, \xc3\xa9 and\\nnew line\"}");
    std::string requests = servers().https->take_requests();
    EXPECT_NE(requests.find("POST /api/feature-request.php\n"), std::string::npos) << requests;
    EXPECT_NE(requests.find("Content-Type: application/json\n"), std::string::npos);
    EXPECT_NE(requests.find("User-Agent: corvane-browser-viewer/1.0.0\n"), std::string::npos);
    // No header named X-Planted reaches the server.
    EXPECT_EQ(requests.find("X-Planted"), std::string::npos) << requests;
    // While curl ran, the body file existed under its name, owner-only.
    std::string seen = servers().https->seen_files();
    // seen_files() gives the file's name and its mode, here corvane-feature-, the id and "-"
    // first, then ".json" and mode 600.
    EXPECT_TRUE(seen.starts_with("corvane-feature-corvane-browser-viewer-")) << seen;
    EXPECT_TRUE(seen.ends_with(".json 600")) << seen;
    EXPECT_TRUE(temp_names("corvane-feature-").empty());
}

// Port 1 gets no answer: curl exits with 7 and the marker reads 000, so the status is 0.
TEST_F(FeatureRequest, NoAnswerIsStatusZeroWithCurlsMessage) {
    // A port that was just free: nothing listens there.
    ServiceOptions o = options();
    o.server_base = "https://127.0.0.1:1";
    const std::string body = feature_request_body(kId, "1.0.0", "", "x");
    EXPECT_EQ(send_feature_request(kId, "1.0.0", "", "x", o), Outcome::Failure);
    auto log = log_messages();
    ASSERT_EQ(log.size(), 1u);
    // Only the prefix is checked, because the rest of curl's message can vary. body_bytes still
    // counts the body even though nothing was sent.
    EXPECT_TRUE(log[0].starts_with(
        fmt::format("feature-request: exit=Some(7) http_status=0 body_bytes={} stderr=curl: (7) ",
                    body.size())))
        << log[0];
    EXPECT_TRUE(temp_names("corvane-feature-").empty());
}

// The server waits 3 s and the limit is 700 ms, so curl gives up with exit 28.
TEST_F(FeatureRequest, TimeLimitAndPlainHttp) {
    servers().https->set_routes(R"({"/api/feature-request.php": {"status": 201, "delay": 3}})");
    ServiceOptions slow = options();
    slow.request_time_limit = std::chrono::milliseconds(700);
    EXPECT_EQ(send_feature_request(kId, "1.0.0", "", "x", slow), Outcome::Failure);

    // curl is kept to https, so the plain-HTTP server receives no request at all and curl exits
    // with 1.
    servers().http->set_routes(R"({"/api/feature-request.php": {"status": 201}})");
    ServiceOptions plain = options();
    plain.server_base = servers().http->base();
    EXPECT_EQ(send_feature_request(kId, "1.0.0", "", "x", plain), Outcome::Failure);
    EXPECT_TRUE(servers().http->take_requests().empty());

    // Both failures are logged in call order, one line each.
    auto log = log_messages();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].starts_with("feature-request: exit=Some(28) http_status=0 body_bytes="))
        << log[0];
    EXPECT_TRUE(log[1].starts_with("feature-request: exit=Some(1) http_status=0 body_bytes="))
        << log[1];
    EXPECT_NE(log[1].find("stderr=curl: (1) Protocol \"http\" not supported"), std::string::npos)
        << log[1];
    EXPECT_TRUE(temp_names("corvane-feature-").empty());
}

// A folder that is never created is handed to ScopedTempFolder, so writing the body file fails
// before curl starts, and only that write failure is logged.
TEST_F(NoServer, FeatureRequestBodyFileThatCannotBeWritten) {
    ScopedTempFolder missing(temp() / "missing");
    EXPECT_EQ(send_feature_request(kId, "1.0.0", "", "x", options()), Outcome::Failure);
    auto log = log_messages();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("feature-request body-tempfile write failed: ")) << log[0];
}

// When curl cannot be found, the spawn failure is the only line logged, and no body file is left
// behind.
TEST_F(WithoutCurl, FeatureRequestLogsNotFound) {
    EXPECT_EQ(send_feature_request(kId, "1.0.0", "", "x", options()), Outcome::Failure);
    EXPECT_EQ(log_messages(),
              std::vector<std::string>{"feature-request curl spawn failed: program \"curl\" not "
                                       "found in the searched folders"});
    EXPECT_TRUE(temp_names("corvane-feature-").empty());
}

}  // namespace
}  // namespace corvane
