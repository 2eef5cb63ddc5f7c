// The Windows test programs start no local server: it is a python3 script
// with an openssl certificate, and the tests that need it skip here (see
// server_tests_unavailable), so it is never running.
#include "local_server.h"

namespace corvane::test {

LocalServer::LocalServer(const fs::path& root, const TestCertificate* certificate)
    : root_(root), https_(certificate != nullptr) {}

LocalServer::~LocalServer() = default;

}  // namespace corvane::test
