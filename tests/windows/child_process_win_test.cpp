// Starting programs on Windows: the command-line quoting round-tripped
// through a real child's C runtime, the folders searched and in which order,
// captured output, and the signature check of an unsigned download. The
// detached start of cmd.exe with the updater script is tested with the
// install (tests/about).
#include "platform/child_process_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <random>

#include "platform/child_process.h"
#include "platform/files.h"
#include "platform/trust.h"
#include "platform/wide_text_win.h"
#include "support/scoped_env.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The child built beside this test (echo_args.cpp).
fs::path echo_child() { return current_executable()->parent_path() / "corvane_echo_args.exe"; }

class Folder {
  public:
    explicit Folder(const std::u8string& prefix = u8"corvane child ") {
        std::random_device seed;
        root_ = fs::temp_directory_path() / fs::path(prefix + std::u8string(u8"Ωμ")) /
                std::to_string(seed());
        fs::create_directories(root_);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(root_.parent_path(), ec);
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ChildProcessWin, QuotingFollowsTheCommandLineRules) {
    struct Case {
        const char* arg;
        const char* quoted;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"", "\"\""},
        {"two words", "\"two words\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "back\\slash"},
        {"C:\\a b\\", "\"C:\\a b\\\\\""},
        {"x\\\"y", "\"x\\\\\\\"y\""},
    };
    for (const Case& c : cases) EXPECT_EQ(quote_windows_argument(c.arg), c.quoted) << c.arg;
}

TEST(ChildProcessWin, ArgumentsReachTheChildOneByOne) {
    Folder folder;
    // A name not beside this test, whose own folder is searched first.
    const fs::path program = folder.root() / fs::path(u8"corvane echo Ωμ.exe");
    fs::copy_file(echo_child(), program);
    test::ScopedEnv path("PATH", path_bytes(folder.root()));
    const std::vector<std::string> args = {"plain",     "",           "two words", "say \"hi\"",
                                           "C:\\a b\\", "x\\\"y",     "trail\\\\", "Jürgen Ωμέγα",
                                           "%PATH%",    "a&b|c<d>e^f"};
    auto run = run_program("corvane echo Ωμ", args);
    ASSERT_TRUE(run.has_value()) << run.error().message;
    std::string want;
    for (const std::string& a : args) want += "arg[" + a + "]\n";
    want += "self[" + path_bytes(program) + "]\n";
    // Started with CREATE_NO_WINDOW, a console program has no console window.
    want += "window[no]\n";
    EXPECT_EQ(run->out, want);
    EXPECT_EQ(run->err, "to stderr\n");
    EXPECT_EQ(run->exit_code, 40 + 1 + static_cast<int>(args.size()));
}

TEST(ChildProcessWin, SearchOrderAndFoldersNeverSearched) {
    // The parts: executable's folder, system folders, then absolute PATH
    // entries of a drive only ("rel", "C:rel" and "\\rel" depend on the
    // current folder or drive, empty entries mean the current folder, and a
    // network share is not searched).
    auto folders = program_search_folders(fs::path(L"E:\\exe"), {L"C:\\sys", L"C:\\win"},
                                          std::string("C:\\a;;rel;C:rel;\\rel;\"C:\\b c\";"
                                                      "\\\\server\\share;D:\\Jürgen"));
    std::vector<fs::path> want = {L"E:\\exe", L"C:\\sys", L"C:\\win",
                                  L"C:\\a",   L"C:\\b c", path_from_bytes("D:\\Jürgen")};
    EXPECT_EQ(folders, want);

    // This process: its own folder first, then the system and Windows folders.
    auto live = program_search_folders(ProgramScope::Everywhere);
    wchar_t system[MAX_PATH], windows[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    GetWindowsDirectoryW(windows, MAX_PATH);
    ASSERT_GE(live.size(), 3u);
    EXPECT_EQ(live[0], current_executable()->parent_path());
    EXPECT_EQ(live[1], fs::path(system));
    EXPECT_EQ(live[2], fs::path(windows));
    EXPECT_EQ(program_search_folders(ProgramScope::SystemFolderOnly),
              std::vector<fs::path>{fs::path(system)});

    // The first PATH folder holding the name wins; a copy in the current
    // folder or behind a relative entry is never found.
    Folder first, second, current;
    fs::copy_file(echo_child(), second.root() / "corvane_echo_order.exe");
    fs::copy_file(echo_child(), current.root() / "corvane_echo_cwd.exe");
    fs::create_directories(current.root() / "sub");
    fs::copy_file(echo_child(), current.root() / "sub" / "corvane_echo_rel.exe");
    const fs::path old_cwd = fs::current_path();
    fs::current_path(current.root());
    {
        test::ScopedEnv path("PATH",
                             path_bytes(first.root()) + ";;sub;" + path_bytes(second.root()));
        auto found = run_program("corvane_echo_order", {});
        ASSERT_TRUE(found.has_value()) << found.error().message;
        EXPECT_NE(found->out.find(path_bytes(second.root() / "corvane_echo_order.exe")),
                  std::string::npos)
            << found->out;
        fs::copy_file(echo_child(), first.root() / "corvane_echo_order.exe");
        found = run_program("corvane_echo_order", {});
        ASSERT_TRUE(found.has_value());
        EXPECT_NE(found->out.find(path_bytes(first.root() / "corvane_echo_order.exe")),
                  std::string::npos)
            << found->out;
        for (const char* name : {"corvane_echo_cwd", "corvane_echo_rel", "no_such_program"}) {
            auto missing = run_program(name, {});
            ASSERT_FALSE(missing.has_value()) << name;
            EXPECT_TRUE(missing.error().not_found) << name;
        }
    }
    fs::current_path(old_cwd);
}

TEST(ChildProcessWin, BothPipesAreReadWhileTheChildRuns) {
    // cmd writes far more than a pipe holds to stdout, then to stderr.
    auto run = run_program(
        "cmd", {"/d", "/c", "for /l %i in (1,1,3000) do @echo line %i & echo err 1>&2"});
    ASSERT_TRUE(run.has_value()) << run.error().message;
    EXPECT_EQ(run->exit_code, 0);
    EXPECT_NE(run->out.find("line 3000"), std::string::npos);
    EXPECT_GT(run->out.size(), 30000u);
    auto failing = run_program("cmd", {"/d", "/c", "exit 7"});
    ASSERT_TRUE(failing.has_value());
    EXPECT_EQ(failing->exit_code, 7);
}

// A child that writes without end is ended at the limit, whichever pipe it
// fills; a sink takes standard output apart from the limit.
TEST(ChildProcessWin, OutputPastTheLimitEndsTheChild) {
    for (const char* loop : {"for /l %i in (0,0,1) do @echo endless line",
                             "for /l %i in (0,0,1) do @echo endless line 1>&2"}) {
        auto run = run_program("cmd", {"/d", "/c", loop}, {.output_limit = 5000});
        ASSERT_FALSE(run.has_value()) << loop;
        EXPECT_TRUE(run.error().stopped) << loop;
        EXPECT_EQ(run.error().message, "its output passed 5000 bytes") << loop;
    }
    std::string sunk;
    auto sunk_run =
        run_program("cmd", {"/d", "/c", "for /l %i in (1,1,3000) do @echo line %i"},
                    {.output_limit = 10,
                     .out_sink = [&](std::string_view piece) -> std::expected<void, std::string> {
                         sunk.append(piece);
                         return {};
                     }});
    ASSERT_TRUE(sunk_run.has_value()) << sunk_run.error().message;
    EXPECT_EQ(sunk_run->out, "");
    EXPECT_TRUE(sunk.starts_with("line 1\r\nline 2\r\n")) << sunk.substr(0, 40);
    EXPECT_TRUE(sunk.ends_with("line 3000\r\n"));
}

TEST(TrustWin, AnUnsignedDownloadIsRefused) {
    Folder folder;
    const fs::path download = folder.root() / "download.exe";
    fs::copy_file(echo_child(), download);
    auto verified = verify_same_publisher(download);
    ASSERT_FALSE(verified.has_value());
    EXPECT_NE(verified.error().find("signature check failed"), std::string::npos);
    EXPECT_NE(verified.error().find("TRUST_E_NOSIGNATURE"), std::string::npos) << verified.error();
}

TEST(TrustWin, ADownloadOfTheSamePublisherIsAccepted) {
    GTEST_SKIP() << "a signature chaining to a trusted publisher cannot be made under Wine (no "
                    "signing certificate, and Wine's WinVerifyTrust trusts no test root)";
}

}  // namespace
}  // namespace corvane
