// The About window's state machine as the host drives it: which results are
// taken when, what closing and reopening keep, the busy texts and enabled
// rules, the weekly setting, the form and the end of the process after a
// successful install.
#include "about/about_window.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include "about/about_actions.h"
#include "about_ui_fixture.h"
#include "platform/files.h"
#include "platform/temp_file.h"
#include "support/scoped_env.h"

namespace corvane {
namespace {

using test::AboutUi;

// Puts a new channel's receiver into the state's slot, replacing any earlier one, and returns the
// sender, which then plays the worker. Dropping that sender disconnects the channel.
template <class T>
Sender<T> feed(std::optional<Receiver<T>>& rx) {
    auto [tx, r] = make_channel<T>();
    rx.emplace(std::move(r));
    return std::move(tx);
}

// The limit is the screen height less 60 but never below 360, and the scroll area is the limit
// less 100. So 1000 gives 940 and 840, 400 gives 340 raised to 360 and then 260, and 421 gives 361
// and 261.
TEST(AboutLimits, HeightLimitAndScrollArea) {
    struct Case {
        float screen, limit, scroll;
    } cases[] = {{400, 360, 260}, {1000, 940, 840}, {200, 360, 260},
                 {300, 360, 260}, {420, 360, 260},  {421, 361, 261}};
    for (const Case& c : cases) {
        EXPECT_EQ(about_height_limit(c.screen), c.limit) << c.screen;
        EXPECT_EQ(about_scroll_height(about_height_limit(c.screen)), c.scroll) << c.screen;
    }
}

class AboutLowScreen : public AboutUi {
  protected:
    // A 400-high screen, so the height limit is 360.
    AboutLowScreen() : AboutUi(400.f) {}
};

TEST_F(AboutLowScreen, WindowStaysUnderTheHeightLimitAndIs540Wide) {
    // The open form makes the content taller than the limit, so the limit, not the content, sets
    // the height.
    state_.request_form_open = true;
    open_window();
    ImGuiWindow* window =
        ImGui::FindWindowByName(fmt::format("About {}", test::TEST_DISPLAY_NAME).c_str());
    ASSERT_NE(window, nullptr);
    EXPECT_LE(window->Size.y, 360.f);
    EXPECT_EQ(window->Size.x, 540.f);
}

// 1. Results are taken only in frames in which the window is open, except
// the install's, which is taken in every frame.
TEST_F(AboutUi, ResultsWaitWhileClosedAndArriveOnReopen) {
    // All three workers seem busy, and their results are sent before the first frame.
    auto update = feed(state_.update_rx);
    auto request = feed(state_.request_rx);
    auto install = feed(state_.install_rx);
    state_.checking = state_.sending = state_.downloading = true;
    state_.request_form_open = true;
    state_.email = "a@b.test";
    state_.request = "more";

    ASSERT_TRUE(update.send({UpdateStatus::UpToDate, ""}));
    ASSERT_TRUE(request.send(Outcome::Success));
    ASSERT_TRUE(install.send(Outcome::Failure));
    // The window is still closed: the check's and the request's results stay in their channels
    // with their busy flags set, while the install's is taken.
    frames(3);  // closed
    EXPECT_FALSE(state_.update_status);
    EXPECT_TRUE(state_.checking);
    EXPECT_TRUE(state_.update_rx);
    EXPECT_TRUE(state_.sending);
    EXPECT_FALSE(state_.request_result);
    EXPECT_EQ(state_.request, "more");
    // The install is not held back by the closed window.
    EXPECT_EQ(state_.install_result, Outcome::Failure);
    EXPECT_FALSE(state_.downloading);
    EXPECT_FALSE(state_.install_rx);

    // A single open frame is enough to take both waiting results.
    state_.open = true;
    frame();
    EXPECT_EQ(state_.update_status, (UpdateStatus{UpdateStatus::UpToDate, ""}));
    EXPECT_FALSE(state_.checking);
    EXPECT_FALSE(state_.update_rx);
    EXPECT_EQ(state_.request_result, Outcome::Success);
    EXPECT_FALSE(state_.sending);
    EXPECT_FALSE(state_.request_rx);
    // A successful send empties both texts, yet the form stays open to show the result.
    EXPECT_EQ(state_.email, "");  // emptied on success only
    EXPECT_EQ(state_.request, "");
    EXPECT_TRUE(state_.request_form_open);
}

// The update channel is open but empty. The request's sender is dropped inside the block, so that
// channel is disconnected without ever carrying a message.
TEST_F(AboutUi, EmptyOrClosedChannelsChangeNothing) {
    auto update = feed(state_.update_rx);
    state_.checking = true;
    {
        auto request = feed(state_.request_rx);
        state_.sending = true;
    }  // the request's sender is gone without a result
    open_window();
    EXPECT_TRUE(state_.checking);
    EXPECT_TRUE(state_.update_rx);
    EXPECT_TRUE(state_.sending);
    // A disconnected channel with no result is kept, and the request stays busy.
    EXPECT_TRUE(state_.request_rx);
    EXPECT_FALSE(state_.request_result);
}

TEST_F(AboutUi, FailedRequestKeepsTheTexts) {
    auto request = feed(state_.request_rx);
    state_.sending = true;
    state_.request_form_open = true;
    // Surrounding blanks are kept, showing that a failure leaves the texts exactly as typed,
    // untrimmed.
    state_.email = " a@b.test ";
    state_.request = " idea ";
    ASSERT_TRUE(request.send(Outcome::Failure));
    open_window();
    EXPECT_EQ(state_.request_result, Outcome::Failure);
    EXPECT_EQ(state_.email, " a@b.test ");
    EXPECT_EQ(state_.request, " idea ");
}

constexpr const char* SHARED_COPY_ENV = "CORVANE_TEST_LIVE_COPY";

// A success ends the process at once with status 0, also while the window is
// closed, after removing the temporary files still live.
TEST_F(AboutUi, InstallSuccessEndsTheProcessAndRemovesLiveTempFiles) {
    // The fast style runs the statement in a child process; on POSIX the child is forked, so it
    // starts from the parent's state.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Where a death test's child is a new process that runs this test again
    // from its start (Windows has no fork), the child finds the parent's copy
    // through the variable below and makes it its own live file again, so
    // the sweep that must remove it is the child's.
    const std::optional<std::string> parents = test::get_env(SHARED_COPY_ENV);
    const std::filesystem::path copy =
        parents ? path_from_bytes(*parents) : tmp_.path() / "corvane-bv-1.sqlite";
    // A re-run child first deletes the parent's file so that create_private_file below makes it
    // again as the child's own live file.
    if (parents) std::filesystem::remove(copy);
    ASSERT_TRUE(create_private_file(copy));
    // Set after the file exists, so a child that re-runs the test finds the path.
    test::ScopedEnv shared(SHARED_COPY_ENV, path_bytes(copy));
    auto install = feed(state_.install_rx);
    state_.downloading = true;
    ASSERT_TRUE(install.send(Outcome::Success));
    // The success is taken in this frame although the window is closed; the child must end with
    // status 0.
    EXPECT_EXIT(frame(), ::testing::ExitedWithCode(0), "");
    // The file lives on after the child ends only if the child's sweep missed it, since both
    // processes share the one path.
    EXPECT_FALSE(std::filesystem::exists(copy));
    remove_private_file(copy);
}

// Cases run in order on one window: busy checking or sending asks for a repaint in more than 100
// and at most 120 ms. Downloading alone asks for none, and a closed window asks for none even
// while busy.
TEST_F(AboutUi, RepaintEvery120MsOnlyWhileCheckingOrSending) {
    struct Case {
        bool checking, sending, downloading, open, repaint;
    } cases[] = {
        {true, false, false, true, true},  {false, true, false, true, true},
        {false, false, true, true, false}, {false, false, false, true, false},
        {true, true, false, false, false},
    };
    open_window();  // past the frame a new window asks for at once
    for (const Case& c : cases) {
        state_.checking = c.checking;
        state_.sending = c.sending;
        state_.downloading = c.downloading;
        state_.open = c.open;
        (void)h_.ui().repaint.take_pending();
        frame();
        auto pending = h_.ui().repaint.take_pending();
        EXPECT_EQ(pending.has_value(), c.repaint) << c.checking << c.sending << c.downloading;
        if (pending && c.repaint) {
            EXPECT_GT(*pending, std::chrono::milliseconds(100));
            EXPECT_LE(*pending, std::chrono::milliseconds(120));
        }
    }
}

// A default state shows the idle labels; once busy, each label ends with an ellipsis character.
TEST(AboutTexts, BusyTexts) {
    AboutState s;
    EXPECT_EQ(check_button_text(s), "CHECK FOR UPDATES");
    EXPECT_EQ(install_button_text(s), "Download and install");
    EXPECT_EQ(submit_button_text(s), "SUBMIT");
    s.checking = s.downloading = s.sending = true;
    EXPECT_EQ(check_button_text(s), "CHECKING\u2026");
    EXPECT_EQ(install_button_text(s), "Downloading\u2026");
    EXPECT_EQ(submit_button_text(s), "SENDING\u2026");
}

// The email plays no part. The request needs one character that is not blank, Unicode blanks such
// as U+3000 included, and no send may be running.
TEST(AboutRules, SubmitNeedsANonBlankRequestAndNoSend) {
    struct Case {
        const char* email;
        const char* request;
        bool sending, enabled;
    } cases[] = {
        {"", "idea", false, true},          {"", "", false, false},
        {"a@b", "   ", false, false},       {"", " \t\n ", false, false},
        {"", "\u3000\u00A0", false, false},  // Unicode blanks only
        {"", " x ", false, true},           {"", "idea", true, false},
    };
    for (const Case& c : cases) {
        AboutState s;
        s.email = c.email;
        s.request = c.request;
        s.sending = c.sending;
        EXPECT_EQ(submit_enabled(s), c.enabled) << '"' << c.request << '"';
    }
}

// Everything set here must survive a close and a reopen, the running check included.
TEST_F(AboutUi, ClosingAndReopeningKeepsEverything) {
    auto update = feed(state_.update_rx);
    state_.checking = true;
    state_.update_status = UpdateStatus{UpdateStatus::UpdateAvailable, "1.2.0"};
    state_.install_result = Outcome::Failure;
    state_.request_form_open = true;
    state_.email = "me@x.test";
    state_.request = "dark mode for tables";
    state_.request_result = Outcome::Failure;
    open_window();
    click("about_close");
    EXPECT_FALSE(state_.open);
    frames(2);
    // Read after two more frames, so rects.txt holds a frame in which the window was closed.
    EXPECT_FALSE(has("about_close"));  // not drawn once closed

    open_window();
    EXPECT_TRUE(state_.checking);  // the check still runs
    EXPECT_TRUE(state_.update_rx);
    EXPECT_EQ(check_button_text(state_), "CHECKING\u2026");
    EXPECT_EQ(state_.update_status, (UpdateStatus{UpdateStatus::UpdateAvailable, "1.2.0"}));
    EXPECT_EQ(state_.install_result, Outcome::Failure);
    EXPECT_TRUE(state_.request_form_open);
    EXPECT_EQ(state_.email, "me@x.test");
    EXPECT_EQ(state_.request, "dark mode for tables");
    EXPECT_EQ(state_.request_result, Outcome::Failure);
    EXPECT_TRUE(has("about_install"));

    // The result that arrives meanwhile is shown when the window is next open.
    ASSERT_TRUE(update.send({UpdateStatus::UpToDate, ""}));
    // This frame takes the result; the second frame redraws, so the rectangles show the install
    // button gone.
    frame();
    EXPECT_FALSE(state_.checking);
    EXPECT_EQ(state_.update_status->kind, UpdateStatus::UpToDate);
    frame();
    EXPECT_FALSE(has("about_install"));  // offered only while an update is available
}

TEST_F(AboutUi, TitleBarCloseControlClosesLikeTheButton) {
    auto update = feed(state_.update_rx);
    state_.checking = true;
    open_window();
    ImGuiWindow* window =
        ImGui::FindWindowByName(fmt::format("About {}", test::TEST_DISPLAY_NAME).c_str());
    ASSERT_NE(window, nullptr);
    const ImRect bar = window->TitleBarRect();
    // The close control sits at the title bar's right end.
    const float size = ImGui::GetFontSize();
    // The close control is taken to be a square about the font size wide, inset by the frame
    // padding from the bar's right end; its centre is clicked, halfway down the bar.
    click_at(ImVec2(bar.Max.x - ImGui::GetStyle().FramePadding.x - size * 0.5f,
                    (bar.Min.y + bar.Max.y) * 0.5f));
    EXPECT_FALSE(state_.open);
    EXPECT_TRUE(state_.checking);
    EXPECT_TRUE(state_.update_rx);
}

// Every worker seems busy, and each channel is kept by its sender.
TEST_F(AboutUi, BusyButtonsIgnoreClicks) {
    auto update = feed(state_.update_rx);
    auto install = feed(state_.install_rx);
    auto request = feed(state_.request_rx);
    state_.checking = state_.downloading = state_.sending = true;
    state_.update_status = UpdateStatus{UpdateStatus::UpdateAvailable, "2.0"};
    state_.request_form_open = true;
    state_.request = "idea";
    open_window();
    click("about_check");
    click("about_install");
    click("about_submit");
    // Still the same channels: a click would have replaced them.
    ASSERT_TRUE(update.send({UpdateStatus::UpToDate, ""}));
    ASSERT_TRUE(install.send(Outcome::Failure));
    ASSERT_TRUE(request.send(Outcome::Failure));
    frame();
    EXPECT_EQ(state_.update_status->kind, UpdateStatus::UpToDate);
    EXPECT_EQ(state_.install_result, Outcome::Failure);
    EXPECT_EQ(state_.request_result, Outcome::Failure);
}

TEST_F(AboutUi, CheckClickRunsARealWorkerAndKeepsTheOldStatusMeanwhile) {
    state_.update_status = UpdateStatus{UpdateStatus::UpToDate, ""};
    open_window();
    click("about_check");
    // The worker may fail on the closed port before this line, so either it is still checking or
    // it has already reported a failure.
    EXPECT_TRUE(state_.checking || state_.update_status->kind == UpdateStatus::CheckFailed);
    // Up to about ten seconds for curl to give up.
    ASSERT_TRUE(frames_until([&] { return !state_.checking; }));
    // Nothing listens on the port: curl fails, the status says so.
    EXPECT_EQ(state_.update_status->kind, UpdateStatus::CheckFailed);
    EXPECT_FALSE(state_.update_rx);
}

TEST_F(AboutUi, WeeklyCheckboxRewritesSettingsEachTimeAndStartsNoCheck) {
    open_window();
    // No settings file exists until the checkbox is clicked.
    EXPECT_EQ(settings_file(), "<missing>");
    click("about_weekly");
    EXPECT_TRUE(state_.settings.check_updates_weekly);
    // The whole file is rewritten on every toggle, one line ending in "\n".
    EXPECT_EQ(settings_file(), "check_updates_weekly=true\n");
    click("about_weekly");
    EXPECT_FALSE(state_.settings.check_updates_weekly);
    EXPECT_EQ(settings_file(), "check_updates_weekly=false\n");
    // Changing the weekly setting starts no check of its own.
    EXPECT_FALSE(state_.checking);
    EXPECT_FALSE(state_.update_rx);
}

TEST_F(AboutUi, ProductPageButtonsOpenTheProductPage) {
    state_.update_status = UpdateStatus{UpdateStatus::UpdateAvailable, "2.0"};
    open_window();
    click("about_download_page");
    click("about_open_page");
    // The page is built from the state's services, and both buttons open the very same URL.
    const std::string page = product_page_url(state_.services);
    EXPECT_EQ(opened_, (std::vector<std::string>{page, page}));
    EXPECT_TRUE(page.ends_with("/pages/tools.html"));
}

TEST_F(AboutUi, FormOpensCancelsAndKeepsTexts) {
    state_.request_result = Outcome::Failure;
    open_window();
    EXPECT_FALSE(has("about_email"));
    click("about_request_feature");
    EXPECT_TRUE(state_.request_form_open);
    // Opening the form clears the earlier result, and only then are the form's fields drawn.
    EXPECT_FALSE(state_.request_result);  // cleared by opening the form
    ASSERT_TRUE(has("about_email"));
    ASSERT_TRUE(has("about_request"));

    click("about_request");
    // The field was focused by the click above; the two frames let the typed text reach the state.
    h_.type("  a better export  ");
    frames(2);
    EXPECT_EQ(state_.request, "  a better export  ");
    // Set so the test can see that cancelling clears a result as well.
    state_.request_result = Outcome::Success;
    click("about_cancel");
    EXPECT_FALSE(state_.request_form_open);
    EXPECT_FALSE(state_.request_result);
    EXPECT_EQ(state_.request, "  a better export  ");
    EXPECT_FALSE(has("about_submit"));
}

TEST_F(AboutUi, SubmitSendsAndAFailureKeepsTheForm) {
    state_.request_form_open = true;
    state_.request = "   ";
    open_window();
    // With a blank request the button is disabled, so the click starts no send.
    click("about_submit");  // blank: disabled
    EXPECT_FALSE(state_.sending);
    EXPECT_FALSE(state_.request_rx);

    state_.request = " idea ";
    // Set so the test can see that starting a send clears the old result.
    state_.request_result = Outcome::Success;
    frame();
    click("about_submit");
    // The worker may already have failed on the closed port, so either a send is running or its
    // failure has arrived; while it runs, no result is shown.
    EXPECT_TRUE(state_.sending || state_.request_result == Outcome::Failure);
    EXPECT_TRUE(state_.sending ? !state_.request_result.has_value() : true);
    ASSERT_TRUE(frames_until([&] { return !state_.sending; }));
    EXPECT_EQ(state_.request_result, Outcome::Failure);
    EXPECT_EQ(state_.request, " idea ");
    EXPECT_TRUE(state_.request_form_open);
}

TEST(AboutServerBase, EnvironmentPointsTheWorkersAtAnotherHttpsServer) {
    struct Case {
        std::optional<std::string> env;
        std::string base;
    } cases[] = {
        {std::nullopt, std::string(DEFAULT_SERVER_BASE)},
        {"https://127.0.0.1:8443", "https://127.0.0.1:8443"},
        {"http://127.0.0.1:8080", std::string(DEFAULT_SERVER_BASE)},  // not HTTPS: ignored
        {"", std::string(DEFAULT_SERVER_BASE)},
    };
    for (const Case& c : cases) {
        test::ScopedEnv env(SERVER_BASE_ENV, c.env);
        EXPECT_EQ(new_about_state().services.server_base, c.base) << c.env.value_or("<unset>");
    }
}

}  // namespace
}  // namespace corvane
