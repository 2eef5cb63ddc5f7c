// The update check against a real local server with the real curl.
#include <fmt/format.h>

#include "about/update.h"
#include "platform/child_process.h"
#include "service_fixture.h"

namespace corvane {
namespace {

using namespace test;

// The program's name as the check uses it: it appears in the version file's path and in the
// User-Agent, "corvane-browser-viewer/1.0.0" for running version 1.0.0.
constexpr const char* kId = "corvane-browser-viewer";
// Every route table below is keyed by this path, the one the check asks the server for.
constexpr const char* kVersionPath = "/pages/version/corvane-browser-viewer.txt";

// Builds the server's route table as JSON, with this one path answering status and body. For
// example, route("1.0.1") gives {"/pages/version/corvane-browser-viewer.txt": {"status": 200,
// "body": "1.0.1"}}. The body goes in unescaped, so it must hold no quotation mark, and a C++
// "\\n" reaches the server as the JSON escape for a newline.
std::string route(const std::string& body, int status = 200) {
    return fmt::format(R"({{"{}": {{"status": {}, "body": "{}"}}}})", kVersionPath, status, body);
}

// One row of the table test: a name for SCOPED_TRACE, the whole route table to install and the
// status the check must return.
struct CheckCase {
    const char* name;
    std::string routes;
    UpdateStatus expected;
};

class UpdateCheck : public ServiceTest {};

// 1.x: what the server answers decides the status; only a newer valid
// version offers an update.
TEST_F(UpdateCheck, AnswersOfTheServer) {
    // Running version 1.0.0 throughout, so 1.3 is equal and 1.4 older. 1.5 installs no route at
    // all, so the path is not found. 1.8 is one byte over 256, and 1.10 is a body with no end and
    // no size.
    const CheckCase cases[] = {
        {"1.1 newer", route("1.0.1\\n"), {UpdateStatus::UpdateAvailable, "1.0.1"}},
        {"1.2 newer with v", route("v2024.1\\r\\n"), {UpdateStatus::UpdateAvailable, "2024.1"}},
        {"1.3 equal", route("1.0.0"), {UpdateStatus::UpToDate, ""}},
        {"1.4 older", route("0.9.12"), {UpdateStatus::UpToDate, ""}},
        {"1.5 not found (curl exit 22)", "{}", {UpdateStatus::CheckFailed, ""}},
        {"1.6 server error", route("1.0.1", 500), {UpdateStatus::CheckFailed, ""}},
        {"1.7 an HTML page",
         route("<html><body>1.0.1</body></html>"),
         {UpdateStatus::CheckFailed, ""}},
        {"1.8 body over 256 bytes",
         fmt::format(R"({{"{}": {{"body_size": 257}}}})", kVersionPath),
         {UpdateStatus::CheckFailed, ""}},
        {"1.9 redirect within HTTPS is followed",
         fmt::format(R"({{"{}": {{"status": 302, "location": "/v2"}}, "/v2": {{"body": "1.2"}}}})",
                     kVersionPath),
         {UpdateStatus::UpdateAvailable, "1.2"}},
        {"1.10 a body without end and without a size",
         fmt::format(R"({{"{}": {{"endless": true}}}})", kVersionPath),
         {UpdateStatus::CheckFailed, ""}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // set_routes replaces the whole table, so no route of an earlier case leaks into the next;
        // the servers are shared across cases.
        servers().https->set_routes(c.routes);
        EXPECT_EQ(check_for_update(kId, "1.0.0", options()), c.expected);
    }
    // Checked once after all rows, so none of the ten answers, failures included, may write a log
    // line.
    EXPECT_TRUE(log_messages().empty()) << "the check logs nothing";
}

TEST_F(UpdateCheck, SendsTheUserAgentAndIgnoresCurlConfiguration) {
    servers().https->set_routes(route("1.0.0"));
    ASSERT_EQ(check_for_update(kId, "1.0.0", options()).kind, UpdateStatus::UpToDate);
    // The recorded requests come back as text, one header per line ending in "\n", which is why
    // each search below ends with "\n".
    std::string requests = servers().https->take_requests();
    EXPECT_NE(requests.find(fmt::format("GET {}\n", kVersionPath)), std::string::npos) << requests;
    EXPECT_NE(requests.find("User-Agent: corvane-browser-viewer/1.0.0\n"), std::string::npos)
        << requests;
    // The request must carry no X-Planted header: the test's name ties such a header to curl
    // reading configuration beyond the check's own arguments.
    EXPECT_EQ(requests.find("X-Planted"), std::string::npos) << requests;
}

TEST_F(UpdateCheck, SlowerThanTheTimeLimitFails) {
    // The server waits 3 seconds before answering, far past the 700 ms limit set below, so only
    // the limit can end the check.
    servers().https->set_routes(
        fmt::format(R"({{"{}": {{"body": "1.0.1", "delay": 3}}}})", kVersionPath));
    ServiceOptions o = options();
    o.check_time_limit = std::chrono::milliseconds(700);
    EXPECT_EQ(check_for_update(kId, "1.0.0", o).kind, UpdateStatus::CheckFailed);
}

// Neither the request nor a redirect may leave HTTPS, although the plain
// server answers the same file (which curl without the restriction fetches).
TEST_F(UpdateCheck, PlainHttpIsRefused) {
    const std::string body = route("1.0.1");
    servers().http->set_routes(body);
    // A control probe: curl's -q, given first, skips its configuration file and -f fails on HTTP
    // errors. It shows the plain server does serve the file, so a failure below comes from the
    // refusal and not from the server. The probe is also the one GET counted at the end.
    auto plain = run_program("curl", {"-q", "-sf", servers().http->base() + kVersionPath});
    ASSERT_TRUE(plain && plain->exit_code == 0) << "the plain server must answer";

    ServiceOptions o = options();
    o.server_base = servers().http->base();
    EXPECT_EQ(check_for_update(kId, "1.0.0", o).kind, UpdateStatus::CheckFailed);

    // Here the HTTPS server answers with a 302 to the same file on the plain server, and the
    // redirect must not be followed.
    servers().https->set_routes(fmt::format(R"({{"{}": {{"status": 302, "location": "{}{}"}}}})",
                                            kVersionPath, servers().http->base(), kVersionPath));
    EXPECT_EQ(check_for_update(kId, "1.0.0", options()).kind, UpdateStatus::CheckFailed);
    std::string reached = servers().http->take_requests();
    // Counts "GET " in all the requests the plain server recorded: the probe makes one, so 1 means
    // neither the direct check nor the redirect reached it.
    std::size_t gets = 0;
    for (std::size_t at = reached.find("GET "); at != std::string::npos;
         at = reached.find("GET ", at + 1))
        ++gets;
    EXPECT_EQ(gets, 1u) << "only the probe above may reach the plain server:\n" << reached;
}

TEST_F(UpdateCheck, WithoutCurlFails) {
    TempTree empty;
    // PATH names only an empty folder, so no curl can be found; ScopedEnv puts PATH back when the
    // test ends.
    ScopedEnv path("PATH", empty.path().string());
    servers().https->set_routes(route("1.0.1"));
    EXPECT_EQ(check_for_update(kId, "1.0.0", options()).kind, UpdateStatus::CheckFailed);
}

}  // namespace
}  // namespace corvane
