// What follows a passed verification on Windows: the updater script, run by
// the system's own cmd.exe, puts the download in the program's place and
// starts it. A cmd.exe planted in PATH is never the one started.
#include <chrono>
#include <thread>

#include "about/update.h"
#include "install_fixture.h"
#include "platform/child_process.h"
#include "platform/files.h"
#include "platform/private_files.h"
#include "platform/short_path.h"
#include "support/scoped_env.h"

namespace corvane {
namespace {

using namespace test;

bool wait_for_file(const fs::path& path, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::error_code ec;
    while (!fs::exists(path, ec)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

TEST_F(AfterVerification, TheSystemsInterpreterReplacesAndStartsTheProgram) {
    auto self = current_executable();
    ASSERT_TRUE(self);
    // Built beside this test program.
    const fs::path probe = self->parent_path() / "corvane_updater_probe.exe";
    ASSERT_TRUE(fs::exists(probe)) << path_bytes(probe);
    ASSERT_TRUE(ensure_private_folder(folder()));
    fs::copy_file(probe, target());

    TempTree installed, planted;
    const fs::path program = installed / "corvane-browser-viewer.exe";
    write_file(program, "the old program");
    fs::copy_file(probe, planted / "cmd.exe");
    ScopedEnv path("PATH", path_bytes(planted.path()) + ";" + get_env("PATH").value_or(""));

    EXPECT_EQ(install_verified_download(INSTALL_ID, folder(), target(), program, short_path_name),
              Outcome::Success);
    EXPECT_TRUE(log_messages().empty());
    ASSERT_TRUE(
        wait_for_file(installed / "corvane-browser-viewer.exe.ran", std::chrono::seconds(60)))
        << "the updated program was not started";
    EXPECT_EQ(read_file(program), read_file(target())) << "the download took the program's place";
    EXPECT_EQ(read_file(installed / "corvane-browser-viewer.exe.ran"), "ran\n");
    EXPECT_FALSE(fs::exists(planted / "cmd.exe.ran")) << "the planted cmd.exe ran";
}

}  // namespace
}  // namespace corvane
