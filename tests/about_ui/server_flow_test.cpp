// The About window's buttons against a local HTTPS server with the real
// curl: what a click sends, and what the window shows when the answer comes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "../about/service_fixture.h"
#include "about/about_actions.h"
#include "about_ui_fixture.h"

namespace corvane {
namespace {

// Started before the window's fixture points the temporary folder at its
// own: the servers' folders must outlive every test. None where the servers
// cannot run.
struct ServersFirst {
    test::Servers* servers_ = test::server_tests_unavailable() ? nullptr : &test::servers();
};

class AboutServer : protected ServersFirst, public test::AboutUi {
  protected:
    AboutServer()
        : env_curl_home_("CURL_HOME", curl_home_.path().string()),
          env_bundle_("CURL_CA_BUNDLE",
                      servers_ ? std::optional(servers_->certificate.cert.string()) : std::nullopt),
          no_proxy_{{"http_proxy", std::nullopt},  {"https_proxy", std::nullopt},
                    {"HTTPS_PROXY", std::nullopt}, {"ALL_PROXY", std::nullopt},
                    {"all_proxy", std::nullopt},   {"NO_PROXY", std::string("*")}} {
        if (servers_) state_.services.server_base = servers_->https->base();
    }
    void SetUp() override {
        if (auto why = test::server_tests_unavailable()) GTEST_SKIP() << *why;
        ASSERT_TRUE(servers_->https->running()) << "python3 could not start the local server";
        servers_->https->take_requests();
    }

    test::TempTree curl_home_;
    test::ScopedEnv env_curl_home_, env_bundle_;
    test::ScopedEnv no_proxy_[6];
};

TEST_F(AboutServer, RequestSendsTrimmedTextsAndEmptiesTheBoxesOnSuccess) {
    servers_->https->set_routes(R"({"/api/feature-request.php": {"status": 201, "body": "ok"}})");
    state_.request_form_open = true;
    state_.email = "  me@example.test ";
    state_.request = "\t Export to \"JSON\" \n";
    open_window();
    click("about_submit");
    ASSERT_TRUE(frames_until([&] { return !state_.sending; }));
    EXPECT_EQ(state_.request_result, Outcome::Success);
    EXPECT_EQ(servers_->https->last_body(),
              R"({"product":"corvane-browser-viewer","version":"1.0.0",)"
              R"("email":"me@example.test","request":"Export to \"JSON\""})");
    EXPECT_EQ(state_.email, "");
    EXPECT_EQ(state_.request, "");
    EXPECT_TRUE(state_.request_form_open);
    frame();
    EXPECT_TRUE(has("about_submit"));
}

TEST_F(AboutServer, RejectedRequestKeepsTheBoxes) {
    servers_->https->set_routes(R"({"/api/feature-request.php": {"status": 500, "body": "no"}})");
    state_.request_form_open = true;
    state_.request = "idea";
    open_window();
    click("about_submit");
    ASSERT_TRUE(frames_until([&] { return !state_.sending; }));
    EXPECT_EQ(state_.request_result, Outcome::Failure);
    EXPECT_EQ(state_.request, "idea");
}

TEST_F(AboutServer, NewerVersionOffersTheInstallWhoseFailureIsTakenWhileClosed) {
    servers_->https->set_routes(
        R"({"/pages/version/corvane-browser-viewer.txt": {"status": 200, "body": "v1.2.0\n"},)"
        R"( "/downloads/corvane-browser-viewer.exe": {"status": 200, "body_size": 1000000}})");
    open_window();
    EXPECT_FALSE(has("about_install"));
    click("about_check");
    ASSERT_TRUE(frames_until([&] { return !state_.checking; }));
    EXPECT_EQ(state_.update_status, (UpdateStatus{UpdateStatus::UpdateAvailable, "1.2.0"}));
    frame();
    ASSERT_TRUE(has("about_install"));

    click("about_install");
    state_.open = false;  // closed while the download runs
    ASSERT_TRUE(frames_until([&] { return !state_.downloading; }));
    // Nothing downloaded here can pass the signature check: the install
    // fails, and the window shows it when it is next opened.
    EXPECT_EQ(state_.install_result, Outcome::Failure);
    EXPECT_FALSE(state_.install_rx);
}

bool has_body_file(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("corvane-feature-")) return true;
    return false;
}

// A successful install ends the process while a request is still being
// sent: the request's body file goes with it.
TEST_F(AboutServer, InstallExitRemovesTheBodyFileOfARequestInFlight) {
    GTEST_FLAG_SET(death_test_style, "fast");
    servers_->https->set_routes(
        R"({"/api/feature-request.php": {"status": 201, "body": "ok", "delay": 2}})");
    state_.request_form_open = true;
    state_.request = "slow idea";
    open_window();
    click("about_submit");
    ASSERT_TRUE(state_.sending);
    for (int i = 0; i < 200 && !has_body_file(tmp_.path()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(has_body_file(tmp_.path()));
    auto [tx, rx] = make_channel<Outcome>();
    state_.install_rx.emplace(std::move(rx));
    ASSERT_TRUE(tx.send(Outcome::Success));
    EXPECT_EXIT(frame(), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(has_body_file(tmp_.path()));
    state_.install_rx.reset();  // only the ended copy of the process took the success
    // This process's own request goes on to its end.
    ASSERT_TRUE(frames_until([&] { return !state_.sending; }));
}

}  // namespace
}  // namespace corvane
