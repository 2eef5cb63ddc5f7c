// The automatic install where the system has no trust verification of
// executables and folders carry POSIX owners and mode bits: the update
// folder's checks, and the signature check every download stops at.
#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "about/feature_request.h"
#include "about/update.h"
#include "install_fixture.h"
#include "platform/child_process.h"

namespace corvane {
namespace {

using namespace test;

constexpr const char* kId = INSTALL_ID;
constexpr const char* kSignatureLine =
    "auto-update signature check failed: signature check unavailable: this system has no trust "
    "verification of executables, so the download is not started";

std::string download_route(std::size_t size) {
    return fmt::format(R"({{"/downloads/corvane-browser-viewer.exe": {{"body_size": {}}}}})", size);
}

TEST_F(Install, SizeCheckThenSignatureCheck) {
    servers().https->set_routes(download_route(999999));
    EXPECT_EQ(auto_install_update(kId, "1.0.0", options()), Outcome::Failure);
    EXPECT_EQ(log_messages(), std::vector<std::string>{
                                  "auto-update downloaded file suspiciously small: 999999 bytes"});

    servers().https->set_routes(download_route(1000000));
    EXPECT_EQ(auto_install_update(kId, "1.0.0", options()), Outcome::Failure);
    EXPECT_EQ(log_messages(),
              (std::vector<std::string>{
                  "auto-update downloaded file suspiciously small: 999999 bytes", kSignatureLine}));
    // A refused download is removed; nothing else was written, and the
    // folder stays private.
    EXPECT_TRUE(fs::is_empty(folder()));
    struct stat st;
    ASSERT_EQ(::stat(folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    std::string requests = servers().https->take_requests();
    EXPECT_NE(requests.find("User-Agent: corvane-browser-viewer/1.0.0\n"), std::string::npos);
    EXPECT_EQ(requests.find("X-Planted"), std::string::npos) << requests;
}

// A folder of that name that someone else could have prepared is never used.
TEST_F(Install, UpdateFolderMustBePrivate) {
    servers().https->set_routes(download_route(1000000));
    TempTree elsewhere;
    fs::create_directory_symlink(elsewhere.path(), folder());
    EXPECT_EQ(auto_install_update(kId, "1.0.0", options()), Outcome::Failure);
    fs::remove(folder());

    fs::create_directory(folder());
    fs::permissions(folder(), fs::perms(0777));
    EXPECT_EQ(auto_install_update(kId, "1.0.0", options()), Outcome::Failure);

    std::vector<std::string> expected = {
        fmt::format("auto-update update folder refused: {} is a symbolic link", folder().string()),
        fmt::format("auto-update update folder refused: {} is writable by other users",
                    folder().string())};
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        fs::permissions(folder(), fs::perms(0700));
        ASSERT_EQ(::chown(folder().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        EXPECT_EQ(auto_install_update(kId, "1.0.0", options()), Outcome::Failure);
        expected.push_back(fmt::format(
            "auto-update update folder refused: {} belongs to another user", folder().string()));
    }
    EXPECT_EQ(log_messages(), expected);
    EXPECT_TRUE(servers().https->take_requests().empty()) << "nothing was downloaded";
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST_F(Install, OwnFolderIsNarrowedToTheOwner) {
    servers().https->set_routes(download_route(999999));
    fs::create_directory(folder());
    fs::permissions(folder(), fs::perms(0755));
    EXPECT_EQ(auto_install_update(kId, "1.0.0", options()), Outcome::Failure);
    EXPECT_EQ(fs::status(folder()).permissions(), fs::perms(0700));
    EXPECT_EQ(log_messages().size(), 1u);
}

// What follows a passed verification, which this system cannot give: the
// script is written beside the download, and the command interpreter is
// looked for in the system folder alone, so one planted in PATH or in the
// program's own folder is never started.
TEST_F(AfterVerification, TheInterpreterComesFromTheSystemFolderOnly) {
    TempTree planted;
    fs::path fake = planted.file("cmd.exe");
    write_file(fake, "#!/bin/sh\ntouch \"$0.ran\"\n");
    fs::permissions(fake, fs::perms(0755));
    ScopedEnv path("PATH", planted.path().string() + ":/usr/bin:/bin");

    fs::create_directory(folder());
    fs::permissions(folder(), fs::perms(0700));
    fs::path download = folder() / "corvane-browser-viewer.exe";
    auto program = current_executable();
    ASSERT_TRUE(program);
    EXPECT_EQ(install_verified_download(kId, folder(), download, *program, nullptr),
              Outcome::Failure);
    EXPECT_EQ(log_messages(),
              std::vector<std::string>{"auto-update spawn updater failed: program \"cmd.exe\" not "
                                       "found in the searched folders"});
    EXPECT_FALSE(fs::exists(planted / "cmd.exe.ran"));

    std::string script = read_file(folder() / "install-corvane-browser-viewer.bat");
    EXPECT_NE(script.find(fmt::format("copy /y \"{}\" \"{}\" >nul 2>&1\r\n", download.string(),
                                      program->string())),
              std::string::npos)
        << script;
    EXPECT_TRUE(script.ends_with("(goto) 2>nul & del \"%~f0\"\r\n"));
    // Giving up, the script logs to the very diagnostics.log of the program,
    // which is there for it (empty until something is logged).
    EXPECT_NE(
        script.find(fmt::format(">>\"{}\" echo [", (data_folder() / "diagnostics.log").string())),
        std::string::npos)
        << script;
    EXPECT_TRUE(fs::exists(data_folder() / "diagnostics.log"));
}

// The peak of this process's resident memory since the last reset_peak().
std::size_t peak_resident_bytes() {
    std::istringstream status(read_file("/proc/self/status"));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
    ADD_FAILURE() << "no VmHWM in /proc/self/status";
    return 0;
}
void reset_peak() { write_file("/proc/self/clear_refs", "5"); }

// A server that sends without end costs the program little memory, in each
// of the three services: the check's and the request's curl output is
// held up to its limit, the download goes to its file as it arrives.
TEST_F(Install, AnswersWithoutEndHoldLittleMemory) {
    servers().https->set_routes(R"({"/pages/version/corvane-browser-viewer.txt": {"endless": true},
        "/api/feature-request.php": {"endless": true},
        "/downloads/corvane-browser-viewer.exe": {"endless": true}})");
    reset_peak();
    const std::size_t before = peak_resident_bytes();
    EXPECT_EQ(check_for_update(kId, "1.0.0", options()).kind, UpdateStatus::CheckFailed);
    EXPECT_EQ(send_feature_request(kId, "1.0.0", "", "x", options()), Outcome::Failure);
    EXPECT_EQ(auto_install_update(kId, "1.0.0", options()), Outcome::Failure);
    const std::size_t grown = peak_resident_bytes() - before;
    EXPECT_LT(grown, 8u << 20) << "held " << grown << " bytes more at its peak";
    EXPECT_EQ(log_messages().size(), 2u);
    EXPECT_TRUE(fs::is_empty(folder()));
    EXPECT_TRUE(temp_names("corvane-feature-").empty());
}

// A program folder that exists but takes no new files.
TEST_F(AfterVerification, AProgramFolderWithoutWriteAccessFailsFirst) {
    fs::create_directory(folder());
    fs::permissions(folder(), fs::perms(0700));
    EXPECT_EQ(install_verified_download(kId, folder(), folder() / "a.exe",
                                        "/proc/corvane-browser-viewer.exe", nullptr),
              Outcome::Failure);
    auto log = log_messages();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("auto-update install folder not writable: /proc: ")) << log[0];
    EXPECT_TRUE(fs::is_empty(folder())) << "no script was written";
}

}  // namespace
}  // namespace corvane
