#include "local_server.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/child_process.h"
#include "support/fixtures.h"

extern char** environ;

namespace corvane::test {

TestCertificate make_test_certificate(const fs::path& folder) {
    TestCertificate c{folder / "cert.pem", folder / "key.pem"};
    auto run =
        run_program("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                                "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                                "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                "-keyout", c.key.string(), "-out", c.cert.string()});
    EXPECT_TRUE(run && run->exit_code == 0) << (run ? run->err : run.error().message);
    return c;
}

LocalServer::LocalServer(const fs::path& root, const TestCertificate* certificate)
    : root_(root), https_(certificate != nullptr) {
    int out[2], in[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    if (::pipe2(in, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    std::vector<std::string> args = {"python3", CORVANE_ABOUT_TEST_DIR "/local_server.py",
                                     root.string()};
    if (certificate) {
        args.push_back(certificate->cert.string());
        args.push_back(certificate->key.string());
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    std::vector<std::string> env_texts = {"CORVANE_SERVER_END_WITH_STDIN=1"};
    for (char** e = environ; *e; ++e) env_texts.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env_texts) envp.push_back(e.data());
    envp.push_back(nullptr);
    int rc = ::posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    // The server reads its standard input until it closes: when this process
    // ends, however it ends, the server ends with it.
    stdin_fd_ = in[1];
    if (rc != 0) {
        pid_ = -1;
        ::close(out[0]);
        return;
    }
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    port_ = line.empty() ? 0 : std::stoi(line);
}

LocalServer::~LocalServer() {
    if (stdin_fd_ >= 0) ::close(stdin_fd_);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status;
        ::waitpid(pid_, &status, 0);
    }
}

std::string LocalServer::base() const {
    return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

void LocalServer::set_routes(const std::string& json) const {
    write_file(root_ / "routes.json", json);
}

std::string LocalServer::take_requests() const {
    std::error_code ec;
    if (!fs::exists(root_ / "requests.log", ec)) return {};
    std::string log = read_file(root_ / "requests.log");
    fs::remove(root_ / "requests.log", ec);
    return log;
}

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
