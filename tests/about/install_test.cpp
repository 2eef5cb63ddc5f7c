// The automatic install: against a real local server with the real curl,
// and what a passed verification leads to. Where the system has no trust
// verification of executables (POSIX), every download that passes the size
// check stops at the signature check (install_posix_test.cpp).
#include <fmt/format.h>

#include "about/update.h"
#include "install_fixture.h"
#include "platform/child_process.h"
#include "platform/files.h"
#include "platform/private_files.h"
#include "support/fixtures.h"

namespace corvane {
namespace {

using namespace test;

constexpr const char* kId = INSTALL_ID;

TEST_F(Install, NotFoundLogsCurlExit22) {
    servers().https->set_routes("{}");
    EXPECT_EQ(auto_install_update(kId, "1.0.0", options()), Outcome::Failure);
    EXPECT_EQ(log_messages(), std::vector<std::string>{"auto-update curl exit Some(22)"});
    EXPECT_TRUE(fs::is_empty(folder())) << "nothing of the failed download is left";
}

// The 100 MiB bound holds while the download runs, whatever the server
// announces: a body without a size is stopped at the bound, one announced
// above it is refused by curl at once, and either way the download's file
// (and an older one of the same name) is gone.
TEST_F(Install, DownloadsPastTheBoundAreStoppedAndRemoved) {
    const struct {
        const char* name;
        const char* route;
        const char* line;
    } cases[] = {
        {"3.1 no size, no end", R"({"/downloads/corvane-browser-viewer.exe": {"endless": true}})",
         "auto-update curl stopped: the download passed 104857600 bytes"},
        {"3.2 announced one byte above the bound",
         R"({"/downloads/corvane-browser-viewer.exe": {"endless": true, "announce": 104857601}})",
         "auto-update curl exit Some(63)"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ensure_private_folder(folder()));
        write_file(target(), "an older download");
        servers().https->set_routes(c.route);
        EXPECT_EQ(auto_install_update(kId, "1.0.0", options()), Outcome::Failure);
        expected.push_back(c.line);
        EXPECT_EQ(log_messages(), expected);
        EXPECT_TRUE(fs::is_empty(folder()));
    }
}

TEST_F(WithoutCurl, InstallLogsNotFound) {
    EXPECT_EQ(auto_install_update(kId, "1.0.0", options()), Outcome::Failure);
    EXPECT_EQ(log_messages(),
              std::vector<std::string>{"auto-update curl spawn failed: program \"curl\" not found "
                                       "in the searched folders"});
}

TEST_F(Install, PlainHttpIsRefused) {
    servers().http->set_routes(
        R"({"/downloads/corvane-browser-viewer.exe": {"body_size": 1000000}})");
    ServiceOptions o = options();
    o.server_base = servers().http->base();
    EXPECT_EQ(auto_install_update(kId, "1.0.0", o), Outcome::Failure);
    EXPECT_EQ(log_messages(), std::vector<std::string>{"auto-update curl exit Some(1)"});
    EXPECT_TRUE(servers().http->take_requests().empty());
}

// Ending the program for an updater that cannot replace it would be for
// nothing: a program folder that takes no new files (here: one that is not
// there) fails the install first, and so does a program path the script
// cannot name.
TEST_F(AfterVerification, TheProgramsFolderMustTakeNewFiles) {
    ASSERT_TRUE(ensure_private_folder(folder()));
    const fs::path gone = temp() / fs::path(u8"gone \u00e9");
    EXPECT_EQ(install_verified_download(kId, folder(), folder() / "a.exe",
                                        gone / "corvane-browser-viewer.exe", nullptr),
              Outcome::Failure);
    auto log = log_messages();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with(
        fmt::format("auto-update install folder not writable: {}: ", path_bytes(gone))))
        << log[0];
    EXPECT_TRUE(fs::is_empty(folder())) << "no script was written";

    TempTree t;
    EXPECT_EQ(install_verified_download(kId, folder(), folder() / "a.exe",
                                        t.dir(fs::path(u8"R\u00e9sum\u00e9")) / "app.exe", nullptr),
              Outcome::Failure);
    log = log_messages();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[1].starts_with("auto-update updater script unusable: ")) << log[1];
    EXPECT_TRUE(fs::is_empty(folder()));
}

}  // namespace
}  // namespace corvane
