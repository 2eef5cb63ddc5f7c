// The fixture of the tests that reach a server: one HTTPS and one plain HTTP
// server on 127.0.0.1 for the whole binary, and for each test a fresh data
// folder (APPDATA) and temporary folder (TMPDIR; on Windows TMP and TEMP),
// curl trusting the test certificate, no proxy, and a curl configuration
// file planted where curl would read it, so that a run that does not ignore
// it shows in the requests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "about/server.h"
#include "local_server.h"
#include "support/fixtures.h"
#include "support/temp_tree.h"
#include "system_checks.h"

namespace corvane::test {

struct Servers {
    TempTree files;
    TestCertificate certificate;
    std::unique_ptr<LocalServer> https;
    std::unique_ptr<LocalServer> http;
};

// Started on first use, stopped when the binary ends.
Servers& servers();

// What a test needs: the servers and the real curl, or neither (a test of
// what happens before curl runs, or without it).
enum class Reach { Servers, Nothing };

class ServiceTest : public ::testing::Test {
  protected:
    explicit ServiceTest(Reach reach = Reach::Servers);
    // Skips a test that needs the servers where they cannot run.
    void SetUp() override;

    // Options aimed at the HTTPS server (with Reach::Nothing, at a port
    // nothing listens on).
    ServiceOptions options() const;
    // The messages of diagnostics.log, each without its "[seconds] " and LF;
    // a line not of that shape is kept whole so the test shows it.
    std::vector<std::string> log_messages() const;
    fs::path data_folder() const { return appdata_.path() / "Corvane"; }
    const fs::path& temp() const { return tmp_.path(); }
    // The names in the temporary folder that start with `prefix`.
    std::vector<std::string> temp_names(const std::string& prefix) const;

    Reach reach_;
    // Before the folders: the servers' folders must not land in a test's temporary folder.
    // Null with Reach::Nothing or where the servers cannot run.
    Servers* servers_;
    TempTree appdata_, tmp_, curl_home_;
    ScopedEnv env_appdata_;
    ScopedTempFolder env_tmp_;
    ScopedEnv env_curl_home_, env_bundle_;
    ScopedEnv no_proxy_[6];
};

// The fixture of the tests of what happens before curl runs: no servers.
class NoServer : public ServiceTest {
  protected:
    NoServer() : ServiceTest(Reach::Nothing) {}
};

// PATH holds one empty folder, so no curl is found through it. Where the
// system folder, which is searched whatever PATH holds, has a curl.exe of
// its own (Windows 10), the test skips.
class WithoutCurl : public NoServer {
  protected:
    void SetUp() override;
    TempTree empty_;
    ScopedEnv path_{"PATH", empty_.path().string()};
};

}  // namespace corvane::test
