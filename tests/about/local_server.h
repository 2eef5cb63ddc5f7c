// A local HTTP(S) server for the service tests: local_server.py in a child
// process on 127.0.0.1, answering from a routes file the test writes, and
// recording what it received. HTTPS uses a certificate the test makes with
// openssl at run time; curl trusts it through CURL_CA_BUNDLE.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace corvane::test {

namespace fs = std::filesystem;

// A self-signed certificate for 127.0.0.1 made in `folder` (cert.pem,
// key.pem). Fails the calling test when openssl cannot make it.
struct TestCertificate {
    fs::path cert, key;
};
TestCertificate make_test_certificate(const fs::path& folder);

class LocalServer {
  public:
    // Serves from `root`; HTTPS when `certificate` is given.
    LocalServer(const fs::path& root, const TestCertificate* certificate);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool running() const { return port_ > 0; }
    // "https://127.0.0.1:PORT" (or http).
    std::string base() const;
    // Replaces the routes; `json` is the routes object of local_server.py.
    void set_routes(const std::string& json) const;
    // What the server recorded, and forgets it.
    std::string take_requests() const;
    std::string last_body() const;
    std::string seen_files() const;

  private:
    fs::path root_;
    bool https_ = false;
    pid_t pid_ = -1;
    int stdin_fd_ = -1;  // the server's standard input; closing it ends the server
    int port_ = 0;
};

}  // namespace corvane::test
