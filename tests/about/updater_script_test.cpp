// The updater script's bytes, built as a pure function.
#include <gtest/gtest.h>

#include "about/update.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The log path that expected_script uses by default. kWritten is the number the script's failure
// line shows in brackets, [1700000000].
constexpr const char* kLog = "/data/Corvane/diagnostics.log";
constexpr long long kWritten = 1700000000;

// The whole script, with CRLF line ends. It waits one second, then tries the copy over the
// program. On success it starts the new program and deletes itself. After each failed copy it
// waits one second and tries again, and on the 30th failure it appends a line to the log, starts
// the program still in place and exits with status 1.
std::string expected_script(const std::string& from, const std::string& to,
                            const std::string& log = kLog) {
    return "@echo off\r\n"
           "timeout /t 1 /nobreak >nul\r\n"
           "set /a tries=0\r\n"
           ":trycopy\r\n"
           "copy /y \"" +
           from + "\" \"" + to +
           "\" >nul 2>&1\r\n"
           "if not errorlevel 1 goto launch\r\n"
           "set /a tries+=1\r\n"
           "if %tries% geq 30 (\r\n"
           ">>\"" +
           log +
           "\" echo [1700000000] auto-update could not replace the program: the copy over it "
           "failed 30 times, so the program still in place was started\r\n"
           "start \"\" \"" +
           to +
           "\"\r\n"
           "exit /b 1\r\n"
           ")\r\n"
           "timeout /t 1 /nobreak >nul\r\n"
           "goto trycopy\r\n"
           ":launch\r\n"
           "start \"\" \"" +
           to +
           "\"\r\n"
           "(goto) 2>nul & del \"%~f0\"\r\n";
}

// A lookup that finds no short name; enough wherever every path is ASCII, since only non-ASCII
// paths ask for one.
ShortPathLookup none = [](const fs::path&) { return std::optional<std::string>(); };

TEST(UpdaterScript, PlainAsciiPathsGiveTheScriptAsIs) {
    // The destination holds a space; the quotes around each path in the script keep it whole, and
    // no short form is needed.
    auto script =
        updater_script_text("/tmp/corvane-update/corvane-browser-viewer.exe",
                            "/opt/Corvane Tools/corvane-browser-viewer.exe", kLog, kWritten, none);
    ASSERT_TRUE(script);
    EXPECT_EQ(*script, expected_script("/tmp/corvane-update/corvane-browser-viewer.exe",
                                       "/opt/Corvane Tools/corvane-browser-viewer.exe"));
}

// Every % is doubled so cmd does not expand it: "100%" becomes "100%%" and "%PATH%" becomes
// "%%PATH%%", in the log's path as well.
TEST(UpdaterScript, PercentSignsAreDoubled) {
    auto script =
        updater_script_text("/t/100%/a.exe", "/x/%PATH%/b.exe", "/%APPDATA%/l.log", kWritten, none);
    ASSERT_TRUE(script);
    EXPECT_EQ(*script,
              expected_script("/t/100%%/a.exe", "/x/%%PATH%%/b.exe", "/%%APPDATA%%/l.log"));
}

TEST(UpdaterScript, NonAsciiPathsUseTheirShortForm) {
    // Knows two paths only: the first has an all-ASCII short form, the second a short form that is
    // still not ASCII.
    ShortPathLookup lookup = [](const fs::path& p) -> std::optional<std::string> {
        if (p == fs::path("/Users/Ren\xc3\xa9/app.exe")) return "/Users/RENE~1/app.exe";
        if (p == fs::path("/Users/\xc3\xa9/x.exe")) return "/Users/\xc3\xa9/X~1.exe";
        return std::nullopt;
    };
    auto script =
        updater_script_text("/tmp/u/a.exe", "/Users/Ren\xc3\xa9/app.exe", kLog, kWritten, lookup);
    ASSERT_TRUE(script);
    // Only the destination is replaced by its short form; the ASCII source stays as given.
    EXPECT_EQ(*script, expected_script("/tmp/u/a.exe", "/Users/RENE~1/app.exe"));

    // No short form, a short form that is not ASCII, a control character or
    // a quotation mark: no script at all.
    const char* unusable[] = {"/Users/Zo\xc3\xab/app.exe", "/Users/\xc3\xa9/x.exe", "/a\tb/x.exe",
                              "/a\"b/x.exe"};
    // A path with no short name, one whose short form is not ASCII, a tab and a quotation mark all
    // yield the same error text; the last two are ASCII yet still rejected.
    for (const char* p : unusable) {
        auto failed = updater_script_text("/tmp/u/a.exe", p, kLog, kWritten, lookup);
        ASSERT_FALSE(failed) << p;
        EXPECT_NE(failed.error().find("has no short ASCII form"), std::string::npos);
    }
    // A non-ASCII source path is refused too, since the lookup has no short form for it.
    EXPECT_FALSE(updater_script_text("/tmp/\xc3\xa9/a.exe", "/ok/b.exe", kLog, kWritten, lookup));
    EXPECT_FALSE(
        updater_script_text("/tmp/a.exe", "/ok/b.exe", "/Zo\xc3\xab/d.log", kWritten, lookup))
        << "the log's path too";
}

}  // namespace
}  // namespace corvane
