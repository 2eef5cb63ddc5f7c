#include "service_fixture.h"

namespace corvane::test {

namespace {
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

ServiceTest::ServiceTest()
    : servers_(&servers()),
      env_appdata_("APPDATA", appdata_.path().string()),
      env_tmpdir_("TMPDIR", tmp_.path().string()),
      env_curl_home_("CURL_HOME", curl_home_.path().string()),
      env_bundle_("CURL_CA_BUNDLE", servers_->certificate.cert.string()),
      no_proxy_{{"http_proxy", std::nullopt},  {"https_proxy", std::nullopt},
                {"HTTPS_PROXY", std::nullopt}, {"ALL_PROXY", std::nullopt},
                {"all_proxy", std::nullopt},   {"NO_PROXY", std::string("*")}} {
    // Were it read, this would add a header to every request.
    write_file(curl_home_ / ".curlrc", "header = \"X-Planted: from-curlrc\"\n");
}

void ServiceTest::SetUp() {
    ASSERT_TRUE(servers().https->running() && servers().http->running())
        << "python3 could not start the local server";
    servers().https->take_requests();
    servers().http->take_requests();
}

ServiceOptions ServiceTest::options() const {
    ServiceOptions o;
    o.server_base = servers().https->base();
    return o;
}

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
