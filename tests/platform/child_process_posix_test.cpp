// Child processes: where a bare name is looked for, what a run gives back,
// and the detached start that leaves no zombie.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/child_process.h"
#include "support/fixtures.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

using namespace test;

// Writes the script at rel under the tree and gives it mode 0755, so a folder search takes it for
// a program; returns its full path.
fs::path executable(const TempTree& t, const fs::path& rel, const std::string& script) {
    fs::path p = t.file(rel);
    write_file(p, script);
    fs::permissions(p, fs::perms(0755));
    return p;
}

TEST(ProgramSearch, FolderOrder) {
    using P = std::vector<fs::path>;
    // Each case gives program_search_folders the executable's folder, the system folders and the
    // PATH value, then the folders expected in that order.
    const struct {
        const char* name;
        std::optional<fs::path> exe;
        P system;
        std::optional<std::string> path;
        P expected;
    } cases[] = {
        {"1.1 executable's folder, system folders, then PATH", fs::path("/app"),
         P{"/sys32", "/win"}, "/usr/bin:/bin", P{"/app", "/sys32", "/win", "/usr/bin", "/bin"}},
        {"1.2 empty and relative PATH entries are skipped", fs::path("/app"), P{},
         ":/usr/bin::.:bin:./x:/bin:", P{"/app", "/usr/bin", "/bin"}},
        {"1.3 no PATH", std::nullopt, P{}, std::nullopt, P{}},
        {"1.4 empty PATH", fs::path("/app"), P{}, "", P{"/app"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(program_search_folders(c.exe, c.system, c.path), c.expected) << c.name;
    // These overloads ask the running system: here the system-folder-only scope yields nothing,
    // and Everywhere starts with the folder of this test binary.
    EXPECT_TRUE(program_search_folders(ProgramScope::SystemFolderOnly).empty())
        << "this system has no system folder to take a program from";
    auto own = current_executable();
    ASSERT_TRUE(own);
    EXPECT_EQ(program_search_folders(ProgramScope::Everywhere).front(), own->parent_path());
}

TEST(ProgramSearch, FirstFolderHoldingAnExecutableFileWins) {
    TempTree t;
    executable(t, "b/tool", "#!/bin/sh\n");
    executable(t, "c/tool", "#!/bin/sh\n");
    write_file(t.file("a/tool"), "not executable");
    t.dir("d/tool");
    // d/tool is a folder, a/tool lacks the execute bit and missing does not exist, so b comes
    // first with a program file; c's later copy is never reached.
    std::vector<fs::path> folders = {t / "d", t / "a", t / "missing", t / "b", t / "c"};
    EXPECT_EQ(find_program("tool", folders), t / "b" / "tool");
    EXPECT_EQ(find_program("none", folders), std::nullopt);
    // A name with a slash in it is not looked for in any folder.
    EXPECT_EQ(find_program("b/tool", {t.path()}), std::nullopt) << "bare names only";
    EXPECT_EQ(find_program("", folders), std::nullopt);
}

TEST(RunProgram, TheCurrentFolderIsNeverSearched) {
    TempTree t;
    executable(t, "here/corvane-probe", "#!/bin/sh\necho ran\n");
    const fs::path old_cwd = fs::current_path();
    fs::current_path(t / "here");
    // The empty entry, "." and the relative "here" would each reach the current folder; all are
    // skipped, so the probe placed there is not found.
    ScopedEnv path("PATH", ":.:here");
    auto run = run_program("corvane-probe", {});
    // Restored before any ASSERT, since a failing ASSERT returns from the test and would leave the
    // process inside the tree that TempTree removes.
    fs::current_path(old_cwd);
    ASSERT_FALSE(run);
    EXPECT_TRUE(run.error().not_found);
    EXPECT_EQ(run.error().message, "program \"corvane-probe\" not found in the searched folders");
}

TEST(RunProgram, ExitCodesAndArguments) {
    TempTree t;
    executable(
        t, "bin/corvane-probe",
        "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done\necho oops >&2\nexit 3\n");
    ScopedEnv path("PATH", (t / "bin").string() + ":/usr/bin:/bin");
    // A space, an empty string, $HOME, * and quotes all arrive unchanged, which a shell between
    // would have split, expanded or stripped.
    auto run = run_program("corvane-probe", {"a b", "", "$HOME", "*", "'q'"});
    ASSERT_TRUE(run) << run.error().message;
    EXPECT_EQ(run->exit_code, 3) << "a non-zero exit is a finished run, not a failure";
    EXPECT_EQ(run->out, "[a b][][$HOME][*]['q']") << "each argument as given, no shell";
    EXPECT_EQ(run->err, "oops\n");

    auto ok = run_program("true", {});
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->exit_code, 0);

    // The shell kills itself with SIGKILL, so it has no exit status to report.
    auto killed = run_program("sh", {"-c", "kill -KILL $$"});
    ASSERT_TRUE(killed);
    EXPECT_EQ(killed->exit_code, std::nullopt) << "ended by a signal: no exit code";
}

TEST(RunProgram, StandardInputIsEmpty) {
    // cat ends at once with no output only if its standard input reads as end of file; otherwise
    // it would wait.
    auto run = run_program("cat", {});
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exit_code, 0);
    EXPECT_EQ(run->out, "");
}

// Standard error fills first while standard output stays quiet, then the
// other way round: reading one pipe to its end before the other would hang.
// Exactly at the limit is still a whole run.
TEST(RunProgram, LargeOutputOnBothPipes) {
    // Standard error gets 3,000,000 + 1,000,000 bytes and standard output 2,000,000; their sum
    // equals the limit of 6,000,000, so the limit covers both pipes together.
    auto run = run_program("sh",
                           {"-c",
                            "head -c 3000000 /dev/zero | tr '\\0' e >&2; "
                            "head -c 2000000 /dev/zero | tr '\\0' o; "
                            "head -c 1000000 /dev/zero | tr '\\0' e >&2"},
                           {.output_limit = 6000000});
    ASSERT_TRUE(run) << run.error().message;
    EXPECT_EQ(run->exit_code, 0);
    EXPECT_EQ(run->out, std::string(2000000, 'o'));
    EXPECT_EQ(run->err, std::string(4000000, 'e'));
}

// A program that writes without end (as curl does for a server that sends
// without end) is stopped at the limit, on either pipe or both together, and
// reaped: the run ends, holding no more than the limit, and nothing of it
// runs on.
TEST(RunProgram, OutputPastTheLimitStopsTheProgram) {
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"3.1 standard output", "yes"},
        {"3.2 standard error", "yes >&2"},
        {"3.3 both, each within the limit alone", "head -c 600 /dev/zero >&2; yes | head -c 600"},
    };
    for (const auto& c : cases) {
        auto run = run_program("sh", {"-c", c.script}, {.output_limit = 1000});
        ASSERT_FALSE(run) << c.name;
        EXPECT_TRUE(run.error().stopped) << c.name;
        EXPECT_FALSE(run.error().not_found) << c.name;
        EXPECT_EQ(run.error().message, "its output passed 1000 bytes") << c.name;
        int status;
        // waitpid on any child returning -1 with ECHILD means this process has no child left, so
        // the stopped program was reaped and not left running or as a zombie.
        EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << c.name << ": not reaped";
        EXPECT_EQ(errno, ECHILD) << c.name;
    }
}

// With a sink, standard output goes there in order and whole, without
// counting against the limit, which then holds standard error alone; a sink
// that refuses a piece stops the program with its own message.
TEST(RunProgram, ASinkTakesStandardOutput) {
    std::string sunk;
    auto sink = [&](std::string_view piece) -> std::expected<void, std::string> {
        sunk.append(piece);
        return {};
    };
    // seq's roughly 1.29 million bytes would pass a limit of 5 at once, so success shows the
    // sink's bytes are not counted; "done\n" is exactly 5 bytes, at the limit.
    auto run = run_program("sh", {"-c", "seq 1 200000; echo done >&2"},
                           {.output_limit = 5, .out_sink = sink});
    ASSERT_TRUE(run) << run.error().message;
    EXPECT_EQ(run->exit_code, 0);
    EXPECT_EQ(run->out, "") << "standard output went to the sink";
    EXPECT_EQ(run->err, "done\n");
    // The same program without a sink, with a limit above its output, gives the bytes the sink
    // should have received.
    auto expected = run_program("seq", {"1", "200000"}, {.output_limit = 2000000});
    ASSERT_TRUE(expected);
    EXPECT_EQ(sunk, expected->out);

    auto over = run_program("sh", {"-c", "yes >&2"}, {.output_limit = 100, .out_sink = sink});
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().message, "its output passed 100 bytes") << "standard error still counts";

    std::size_t taken = 0;
    auto refusing = [&](std::string_view piece) -> std::expected<void, std::string> {
        // A piece that would take the total past 100000 is refused before it is counted, so taken
        // never passes that; the refusal's text becomes the run's error message.
        if (taken + piece.size() > 100000) return std::unexpected(std::string("too much"));
        taken += piece.size();
        return {};
    };
    auto refused = run_program("yes", {}, {.out_sink = refusing});
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().stopped);
    EXPECT_EQ(refused.error().message, "too much");
    EXPECT_LE(taken, 100000u);
    int status;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
}

TEST(RunProgram, NotAnExecutableFormat) {
    TempTree t;
    // The file has the execute bit but contents no loader accepts, so it is found and then fails
    // to start: not_found stays false and a message is given.
    executable(t, "bin/corvane-garbage", std::string("\x7f\x01\x02 garbage", 11));
    ScopedEnv path("PATH", (t / "bin").string());
    auto run = run_program("corvane-garbage", {});
    ASSERT_FALSE(run);
    EXPECT_FALSE(run.error().not_found);
    EXPECT_FALSE(run.error().message.empty());
}

TEST(StartDetached, RunsOnItsOwnAndLeavesNoZombie) {
    TempTree t;
    fs::path mark = t / "ran";
    fs::path folder = t.dir("work folder");
    // With sh -c, the first argument after the script becomes $0, so the script writes its
    // parent's id and its working folder to the mark path.
    auto started =
        start_detached("sh", {"-c", "sleep 0.2; echo $PPID $PWD > \"$0\"", mark.string()},
                       ProgramScope::Everywhere, folder);
    ASSERT_TRUE(started) << started.error().message;
    // Nothing of it is this process's child any more: no zombie can be left.
    int status;
    // Checked right after the start: the detached program is already no child of this process.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    for (int i = 0; i < 500 && !fs::exists(mark); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(mark)) << "the program ran";
    // Not our child, and in the folder it was given.
    std::string parent_and_folder = read_file(mark);
    // Only the folder part is checked; the whole line, parent id included, is printed if it fails.
    EXPECT_NE(parent_and_folder.find(" " + folder.string() + "\n"), std::string::npos)
        << parent_and_folder;

    // A working folder that does not exist fails the start, and that failure is not one of finding
    // the program.
    auto no_folder = start_detached("sh", {"-c", "true"}, ProgramScope::Everywhere, t / "gone");
    ASSERT_FALSE(no_folder) << "started outside the folder it was given";
    EXPECT_FALSE(no_folder.error().not_found);

    auto missing = start_detached("corvane-no-such-program", {}, ProgramScope::Everywhere, folder);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().not_found);
    // This system has no system folder (as FolderOrder shows), so even sh is not found in that
    // scope.
    auto system_only = start_detached("sh", {"-c", "true"}, ProgramScope::SystemFolderOnly, folder);
    ASSERT_FALSE(system_only);
    EXPECT_TRUE(system_only.error().not_found);

    executable(t, "bin/corvane-garbage", std::string("\x7f\x01\x02 garbage", 11));
    ScopedEnv path("PATH", (t / "bin").string());
    auto bad = start_detached("corvane-garbage", {}, ProgramScope::Everywhere, folder);
    ASSERT_FALSE(bad);
    EXPECT_FALSE(bad.error().not_found);
    // A start that failed after the program was found leaves no child behind either.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
}

}  // namespace
}  // namespace corvane
