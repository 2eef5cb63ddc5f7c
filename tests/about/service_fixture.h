// The fixture of the tests that reach a server: one HTTPS and one plain HTTP
// server on 127.0.0.1 for the whole binary, and for each test a fresh data
// folder (APPDATA) and temporary folder (TMPDIR), curl trusting the test
// certificate, no proxy, and a curl configuration file planted where curl
// would read it, so that a run that does not ignore it shows in the requests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "about/server.h"
#include "local_server.h"
#include "support/fixtures.h"
#include "support/temp_tree.h"

namespace corvane::test {

struct Servers {
    TempTree files;
    TestCertificate certificate;
    std::unique_ptr<LocalServer> https;
    std::unique_ptr<LocalServer> http;
};

// Started on first use, stopped when the binary ends.
Servers& servers();

class ServiceTest : public ::testing::Test {
  protected:
    ServiceTest();
    void SetUp() override;

    // Options aimed at the HTTPS server.
    ServiceOptions options() const;
    // The messages of diagnostics.log, each without its "[seconds] " and LF;
    // a line not of that shape is kept whole so the test shows it.
    std::vector<std::string> log_messages() const;
    fs::path data_folder() const { return appdata_.path() / "Corvane"; }
    const fs::path& temp() const { return tmp_.path(); }
    // The names in the temporary folder that start with `prefix`.
    std::vector<std::string> temp_names(const std::string& prefix) const;

    Servers* servers_;  // first: its folders must not land in a test's TMPDIR
    TempTree appdata_, tmp_, curl_home_;
    ScopedEnv env_appdata_, env_tmpdir_, env_curl_home_, env_bundle_;
    ScopedEnv no_proxy_[6];
};

}  // namespace corvane::test
