/*
 * Holds the two local servers shared by every service test in the binary, and gives each test its
 * own environment around them. servers() builds them on first call: a temporary tree, a
 * certificate made in it, then an HTTPS and an HTTP server serving two of its subfolders. A
 * GoogleTest environment destroys them when the run ends. Each ServiceTest constructor points
 * APPDATA, the temporary folder, CURL_HOME, CURL_CA_BUNDLE and the proxy variables at test values
 * through scoped objects. SetUp then skips, or checks that both servers run and clears their
 * request logs.
 */
#include "service_fixture.h"

#include "platform/child_process.h"

namespace corvane::test {

namespace {
// A function-local static holds the one owner, shared by servers() and the cleanup environment.
// Its reset() destroys the LocalServer objects, and their destructors stop the children.
std::unique_ptr<Servers>& the_servers() {
    static std::unique_ptr<Servers> s;
    return s;
}
}  // namespace

Servers& servers() {
    std::unique_ptr<Servers>& s = the_servers();
    if (!s) {
        s = std::make_unique<Servers>();
        s->certificate = make_test_certificate(s->files.path());
        s->https = std::make_unique<LocalServer>(s->files.dir("https-root"), &s->certificate);
        s->http = std::make_unique<LocalServer>(s->files.dir("http-root"), nullptr);
    }
    return *s;
}

namespace {
// Stops the servers and removes their folders when the binary ends.
struct ServerCleanup : ::testing::Environment {
    void TearDown() override { the_servers().reset(); }
};
const auto* cleanup = ::testing::AddGlobalTestEnvironment(new ServerCleanup);
}  // namespace

namespace {
// The short circuit means servers() is never called for Reach::Nothing, or when a reason is given,
// so no server starts in those cases.
Servers* servers_for(Reach reach) {
    if (reach == Reach::Nothing || server_tests_unavailable()) return nullptr;
    return &servers();
}
}  // namespace

ServiceTest::ServiceTest(Reach reach)
    : reach_(reach),
      servers_(servers_for(reach)),
      env_appdata_("APPDATA", appdata_.path().string()),
      env_tmp_(tmp_.path()),
      env_curl_home_("CURL_HOME", curl_home_.path().string()),
      env_bundle_("CURL_CA_BUNDLE",
                  servers_ ? std::optional(servers_->certificate.cert.string()) : std::nullopt),
      no_proxy_{{"http_proxy", std::nullopt},  {"https_proxy", std::nullopt},
                {"HTTPS_PROXY", std::nullopt}, {"ALL_PROXY", std::nullopt},
                {"all_proxy", std::nullopt},   {"NO_PROXY", std::string("*")}} {
    // Were it read, this would add a header to every request.
    write_file(curl_home_ / ".curlrc", "header = \"X-Planted: from-curlrc\"\n");
}

void ServiceTest::SetUp() {
    if (reach_ == Reach::Nothing) return;
    if (auto why = server_tests_unavailable()) GTEST_SKIP() << *why;
    ASSERT_TRUE(servers_->https->running() && servers_->http->running())
        << "python3 could not start the local server";
    // Requests left over from earlier tests are read and dropped, so this test's take_requests
    // sees only its own.
    servers_->https->take_requests();
    servers_->http->take_requests();
}

ServiceOptions ServiceTest::options() const {
    ServiceOptions o;
    // Nothing listens on port 9 (discard), so a stray request fails at once.
    o.server_base = servers_ ? servers_->https->base() : "https://127.0.0.1:9";
    return o;
}

void WithoutCurl::SetUp() {
    if (run_program("curl", {"--version"}))
        GTEST_SKIP() << "curl.exe is in the system folder, which is searched whatever PATH holds";
}

// Example: "[1715000000] curl exit\n" gives "curl exit". A line needs at least one digit between
// "[" and "] ", and only digits. A last line without LF is kept whole.
std::vector<std::string> ServiceTest::log_messages() const {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path log = data_folder() / "diagnostics.log";
    if (!fs::exists(log, ec)) return out;
    std::string text = read_file(log);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        std::string line = text.substr(start, lf == std::string::npos ? lf : lf - start);
        std::size_t close = line.find("] ");
        bool stamped = lf != std::string::npos && line.starts_with("[") &&
                       close != std::string::npos && close > 1 &&
                       line.find_first_not_of("0123456789", 1) == close;
        out.push_back(stamped ? line.substr(close + 2) : line);
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return out;
}

std::vector<std::string> ServiceTest::temp_names(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tmp_.path())) {
        std::string n = e.path().filename().string();
        if (n.starts_with(prefix)) names.push_back(n);
    }
    return names;
}

}  // namespace corvane::test
