// What follows a passed verification on Windows: the updater script, run by
// the system's own cmd.exe, puts the download in the program's place and
// starts it. A cmd.exe planted in PATH is never the one started. While the
// old program still runs the script waits for its file, and a "timeout"
// planted where the viewer was started from never runs.
#include <windows.h>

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

// The program of that name built beside this test program (the probe, the
// timeout stand-in); empty, with the test failed, when it is not there.
fs::path built_beside(const char* name) {
    auto self = current_executable();
    fs::path program = self ? self->parent_path() / name : fs::path();
    if (!self || !fs::exists(program)) {
        ADD_FAILURE() << name << " is not beside the test program";
        return {};
    }
    return program;
}

TEST_F(AfterVerification, TheSystemsInterpreterReplacesAndStartsTheProgram) {
    const fs::path probe = built_beside("corvane_updater_probe.exe");
    ASSERT_FALSE(probe.empty());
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

// Holds a file as a running program holds its own: others may read it but
// neither write nor delete it.
class HeldFile {
  public:
    explicit HeldFile(const fs::path& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() { release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void release() {
        if (held()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE handle_;
};

// Makes `folder` this process's current folder while it lives.
class ScopedCurrentFolder {
  public:
    explicit ScopedCurrentFolder(const fs::path& folder) : old_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~ScopedCurrentFolder() {
        std::error_code ec;
        fs::current_path(old_, ec);
    }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

  private:
    fs::path old_;
};

TEST_F(AfterVerification, TheScriptWaitsForTheProgramFileAndIgnoresTheStartingFolder) {
    const fs::path probe = built_beside("corvane_updater_probe.exe");
    const fs::path pause = built_beside("corvane_timeout_stand_in.exe");
    ASSERT_FALSE(probe.empty() || pause.empty());
    ASSERT_TRUE(ensure_private_folder(folder()));
    fs::copy_file(probe, target());

    TempTree installed, tools, started_from;
    const fs::path program = installed / "corvane-browser-viewer.exe";
    write_file(program, "the old program");
    // Where Windows keeps its timeout.exe, Wine has none: a stand-in that
    // pauses as long on PATH. A probe of the same name where the viewer was
    // started from must never be the one run.
    fs::copy_file(pause, tools / "timeout.exe");
    fs::copy_file(probe, started_from / "timeout.exe");
    ScopedEnv path("PATH", path_bytes(tools.path()) + ";" + get_env("PATH").value_or(""));

    HeldFile running(program);
    ASSERT_TRUE(running.held());
    {
        ScopedCurrentFolder here(started_from.path());
        EXPECT_EQ(
            install_verified_download(INSTALL_ID, folder(), target(), program, short_path_name),
            Outcome::Success);
    }
    EXPECT_TRUE(log_messages().empty());
    // Past the first pause and at least one copy that the held file refused.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    EXPECT_EQ(read_file(program), "the old program") << "a program file in use was overwritten";
    EXPECT_FALSE(fs::exists(installed / "corvane-browser-viewer.exe.ran"))
        << "the program was started before it was replaced";
    running.release();
    ASSERT_TRUE(
        wait_for_file(installed / "corvane-browser-viewer.exe.ran", std::chrono::seconds(60)))
        << "the program was not started once its file was free";
    EXPECT_EQ(read_file(program), read_file(target()));
    EXPECT_FALSE(fs::exists(started_from / "timeout.exe.ran"))
        << "a timeout.exe in the folder the viewer was started from ran";
}

// A program file that stays in use (a second instance, another program's
// lock) through every copy: the script gives up, says so in diagnostics.log
// and starts the program still in place, which nothing changed. The pause
// between tries is a probe that returns at once, so the 30 tries take
// moments.
TEST_F(AfterVerification, GivingUpTheScriptLogsAndStartsTheProgramInPlace) {
    const fs::path probe = built_beside("corvane_updater_probe.exe");
    const fs::path other = built_beside("corvane_timeout_stand_in.exe");
    ASSERT_FALSE(probe.empty() || other.empty());
    ASSERT_TRUE(ensure_private_folder(folder()));
    fs::copy_file(other, target());

    TempTree installed, tools;
    const fs::path program = installed / "corvane-browser-viewer.exe";
    fs::copy_file(probe, program);
    fs::copy_file(probe, tools / "timeout.exe");
    ScopedEnv path("PATH", path_bytes(tools.path()) + ";" + get_env("PATH").value_or(""));

    HeldFile running(program);
    ASSERT_TRUE(running.held());
    EXPECT_EQ(install_verified_download(INSTALL_ID, folder(), target(), program, short_path_name),
              Outcome::Success);
    ASSERT_TRUE(
        wait_for_file(installed / "corvane-browser-viewer.exe.ran", std::chrono::seconds(60)))
        << "the program still in place was not started";
    // One line, ended as the interpreter's echo ends lines: CR LF.
    const std::string log = read_file(data_folder() / "diagnostics.log");
    EXPECT_TRUE(log.starts_with("[")) << log;
    EXPECT_TRUE(log.ends_with("] " + std::string(UPDATER_GAVE_UP) + "\r\n")) << log;
    EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
    running.release();
    EXPECT_EQ(read_file(program), read_file(probe)) << "the program in place is unchanged";
}

}  // namespace
}  // namespace corvane
