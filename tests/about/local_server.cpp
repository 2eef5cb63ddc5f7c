// What the local server does on every system: its certificate and the
// files it answers from and records in. Starting and stopping it is in
// local_server_<system>.cpp.
#include "local_server.h"

#include <gtest/gtest.h>

#include "platform/child_process.h"
#include "support/fixtures.h"

namespace corvane::test {

TestCertificate make_test_certificate(const fs::path& folder) {
    TestCertificate c{folder / "cert.pem", folder / "key.pem"};
    auto run =
        run_program("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                                "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                                "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                "-keyout", c.key.string(), "-out", c.cert.string()});
    // The message is openssl's error output when it ran, or the launch error when it could not
    // start.
    EXPECT_TRUE(run && run->exit_code == 0) << (run ? run->err : run.error().message);
    return c;
}

std::string LocalServer::base() const {
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

void LocalServer::set_routes(const std::string& json) const {
    write_file(root_ / "routes.json", json);
}

// Reading and then removing the log makes each call return only what arrived since the previous
// call. A missing log gives an empty string. Filesystem errors land in ec and are not thrown.
std::string LocalServer::take_requests() const {
    std::error_code ec;
    if (!fs::exists(root_ / "requests.log", ec)) return {};
    std::string log = read_file(root_ / "requests.log");
    fs::remove(root_ / "requests.log", ec);
    return log;
}

// Unlike take_requests, this and seen_files leave their file in place, so a second call returns
// the same text.
std::string LocalServer::last_body() const {
    std::error_code ec;
    if (!fs::exists(root_ / "last-body", ec)) return {};
    return read_file(root_ / "last-body");
}

std::string LocalServer::seen_files() const {
    std::error_code ec;
    if (!fs::exists(root_ / "seen-files", ec)) return {};
    return read_file(root_ / "seen-files");
}

}  // namespace corvane::test
