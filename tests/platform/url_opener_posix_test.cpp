// That the desktop's opener (xdg-open, here a recording stand-in) gets
// exactly the address as its one argument without the caller waiting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/url_opener.h"
#include "support/fake_opener.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// 2.x: the stand-in opener records exactly the one argument (with the bytes
// no URL holds as they are written as %XX); nothing starts for a refused
// address.
TEST(UrlOpener, PassesExactlyTheUrlAsOneArgument) {
    test::FakeOpener opener;
    const std::string tricky = "https://x.example/a b?q=$(touch /tmp/pwned)&r=`id`;echo 'x' \"y\"";
    ASSERT_TRUE(open_url(tricky)) << "2.0";
    ASSERT_TRUE(open_url("HTTP://upper.example/")) << "2.1";
    EXPECT_FALSE(open_url("file:///etc/passwd")) << "2.2";
    EXPECT_FALSE(open_url("javascript:alert(1)")) << "2.3";
    const auto calls = opener.wait_for(2);
    ASSERT_EQ(calls.size(), 2u);
    // The two opened concurrently: order is not guaranteed.
    const std::vector<std::string> a{
        "https://x.example/a%20b?q=$(touch%20/tmp/pwned)&r=`id`;echo%20'x'%20%22y%22"},
        b{"HTTP://upper.example/"};
    EXPECT_TRUE((calls[0] == a && calls[1] == b) || (calls[0] == b && calls[1] == a));
    // Nothing more arrives for the refused ones.
    EXPECT_EQ(opener.wait_for(3, std::chrono::milliseconds(300)).size(), 2u);
}

// 2.4: the caller does not wait for the opener: the stand-in is still
// running (held until the test releases it) when open_url has returned.
TEST(UrlOpener, DoesNotWaitForTheOpener) {
    test::TempTree dir;
    const std::string d = dir.path().string();
    test::write_file(dir / "xdg-open", "#!/bin/sh\nwhile [ ! -e '" + d +
                                           "/release' ]; do sleep 0.02; done\n"
                                           "echo done >'" +
                                           d + "/finished'\n");
    ASSERT_EQ(::chmod((dir / "xdg-open").c_str(), 0755), 0);
    test::ScopedEnv path("PATH", d + ":/usr/bin:/bin");
    ASSERT_TRUE(open_url("https://slow.example/"));
    EXPECT_FALSE(std::filesystem::exists(dir / "finished"));
    test::write_file(dir / "release", "");
    for (int i = 0; i < 250 && !std::filesystem::exists(dir / "finished"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(dir / "finished"));
}

// 2.5: the opener is looked for as every program the viewer starts: an
// xdg-open planted in the folder the viewer was started from (the evidence,
// say) never runs, whether PATH names that folder by an empty entry, "." or
// a relative name; the real one later in PATH does.
TEST(UrlOpener, APlantedOpenerInTheCurrentFolderNeverRuns) {
    test::FakeOpener opener;
    test::TempTree here;
    const fs::path planted = here / "xdg-open";
    test::write_file(planted, "#!/bin/sh\ntouch \"$0.ran\"\n");
    ASSERT_EQ(::chmod(planted.c_str(), 0755), 0);
    test::write_file(here.file("bin/xdg-open"), "#!/bin/sh\ntouch \"$0.ran\"\n");
    ASSERT_EQ(::chmod((here / "bin" / "xdg-open").c_str(), 0755), 0);
    const fs::path old_cwd = fs::current_path();
    fs::current_path(here.path());
    {
        test::ScopedEnv path("PATH", ":.:bin:./bin:" + test::get_env("PATH").value_or(""));
        EXPECT_TRUE(open_url("https://planted.example/"));
        const auto calls = opener.wait_for(1);
        EXPECT_EQ(calls, std::vector<std::vector<std::string>>{{"https://planted.example/"}});
    }
    fs::current_path(old_cwd);
    EXPECT_FALSE(fs::exists(here / "xdg-open.ran")) << "the planted opener ran";
    EXPECT_FALSE(fs::exists(here / "bin" / "xdg-open.ran")) << "a relative PATH entry was searched";
}

// 2.6: no opener on PATH is an error, not a crash.
TEST(UrlOpener, MissingOpenerFails) {
    test::TempTree empty;
    test::ScopedEnv path("PATH", empty.path().string());
    const auto r = open_url("https://x.example/");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("xdg-open"), std::string::npos);
}

}  // namespace
}  // namespace corvane
