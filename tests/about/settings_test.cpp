// settings.ini and diagnostics.log: the parser, the rewrite, the data folder
// and the log lines.
#include "about/settings.h"

#include <thread>

#include "platform/files.h"
#include "support/fixtures.h"
#include "support/temp_tree.h"
#include "system_checks.h"

namespace corvane {

// Shown by GoogleTest when a comparison fails.
void PrintTo(const Settings& s, std::ostream* os) {
    *os << "{" << s.check_updates_weekly << ", "
        << (s.last_check ? "\"" + *s.last_check + "\"" : "-") << ", "
        << (s.display_timezone ? "\"" + *s.display_timezone + "\"" : "-") << "}";
}

namespace {

using namespace test;

// Shorthand for the tables: the weekly flag, last_check and display_timezone, in the aggregate's
// order.
Settings make(bool weekly, std::optional<std::string> last, std::optional<std::string> zone) {
    return Settings{weekly, std::move(last), std::move(zone)};
}

// In the table, only the lowercase words yes, true, 1 and on set the flag. A later line of a key
// overrides an earlier one. Blanks, Unicode ones included, are trimmed around key and value. A
// value keeps every "=" and "#" after the first "=". A line that is not UTF-8 is dropped without
// taking its neighbours with it.
TEST(ParseSettings, Table) {
    const struct {
        const char* name;
        std::string text;
        Settings expected;
    } cases[] = {
        {"1.1 empty", "", make(false, {}, {})},
        {"1.2 blanks around yes", "  check_updates_weekly =  yes  \n", make(true, {}, {})},
        {"1.3 flag words", "check_updates_weekly=1\n", make(true, {}, {})},
        {"1.4 on", "check_updates_weekly=on", make(true, {}, {})},
        {"1.5 true", "check_updates_weekly=true\r\n", make(true, {}, {})},
        {"1.6 YES is false", "check_updates_weekly=YES\n", make(false, {}, {})},
        {"1.7 True is false", "check_updates_weekly=True\n", make(false, {}, {})},
        {"1.8 empty flag", "check_updates_weekly=\n", make(false, {}, {})},
        {"1.9 later false wins", "check_updates_weekly=yes\ncheck_updates_weekly=0\n",
         make(false, {}, {})},
        {"2.1 empty zone is present", "display_timezone=\n", make(false, {}, "")},
        {"2.2 value keeps = and #", "last_check = a=b # c\n", make(false, "a=b # c", {})},
        {"2.3 last line wins", "display_timezone=UTC\ndisplay_timezone=Asia/Tokyo",
         make(false, {}, "Asia/Tokyo")},
        {"2.4 empty key", "=UTC\n", make(false, {}, {})},
        {"2.5 no =", "display_timezone UTC\n", make(false, {}, {})},
        {"2.6 comment", "  # display_timezone=UTC\n", make(false, {}, {})},
        {"2.7 byte-order mark hides the first key",
         "\xef\xbb\xbf"
         "display_timezone=UTC\nlast_check=x\n",
         make(false, "x", {})},
        {"2.8 keys are case-sensitive", "Display_Timezone=UTC\n", make(false, {}, {})},
        {"2.9 CR only before LF ends a line", "display_timezone=UTC\r\r\n", make(false, {}, "UTC")},
        {"3.1 foreign keys ignored", "theme=dark\nlast_check=2024-01-01\n",
         make(false, "2024-01-01", {})},
        {"3.2 a line that is not UTF-8 is skipped alone",
         "check_updates_weekly=yes\ndisplay_timezone=\xff\xfe\nlast_check=\xc3\xa9t\xc3\xa9\n",
         make(true, "\xc3\xa9t\xc3\xa9", {})},
        {"3.3 Unicode blanks trimmed", "display_timezone=\xc2\xa0UTC\xe2\x80\x83\n",
         make(false, {}, "UTC")},
        {"3.4 CR inside a line stays", "last_check=a\rb\n", make(false, "a\rb", {})},
    };
    // Each failure prints its case name, so a failing row is found by its number.
    for (const auto& c : cases) EXPECT_EQ(parse_settings(c.text), c.expected) << c.name;
}

// Traced through case 2.1: the own block is written where check_updates_weekly first stood. The
// last_check line is dropped because that setting is unset. The CRLF after extra=1 becomes LF. The
// comment, theme, blank and extra lines stay in order. The block always holds
// check_updates_weekly, and holds the other two keys only when they are present. The result ends
// with LF.
TEST(SettingsText, Table) {
    const struct {
        const char* name;
        Settings settings;
        std::string old_text;
        std::string expected;
    } cases[] = {
        {"1.1 defaults", make(false, {}, {}), "", "check_updates_weekly=false\n"},
        {"1.2 all three", make(true, "2024-05-01", "Europe/Berlin"), "",
         "check_updates_weekly=true\nlast_check=2024-05-01\ndisplay_timezone=Europe/Berlin\n"},
        {"1.3 empty zone", make(false, {}, ""), "",
         "check_updates_weekly=false\ndisplay_timezone=\n"},
        {"1.4 own lines only are replaced", make(true, {}, "UTC"),
         "check_updates_weekly = no\r\ndisplay_timezone=Asia/Tokyo",
         "check_updates_weekly=true\ndisplay_timezone=UTC\n"},
        {"2.1 foreign lines kept in order, own block at the first own line", make(true, {}, {}),
         "# kit settings\ntheme=dark\ncheck_updates_weekly=false\n\nextra=1\r\nlast_check=x\n",
         "# kit settings\ntheme=dark\ncheck_updates_weekly=true\n\nextra=1\n"},
        {"2.2 no own line: block at the end", make(false, {}, {}), "# only a comment",
         "# only a comment\ncheck_updates_weekly=false\n"},
        {"2.3 lines that are not UTF-8 are kept as they are", make(false, {}, {}), "odd=\xff\n",
         "odd=\xff\ncheck_updates_weekly=false\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings_text(c.settings, c.old_text), c.expected) << c.name;
}

// Members are initialized in declaration order, so the temporary tree exists before env points
// APPDATA at it. file() is the settings file under that tree.
class SettingsFiles : public ::testing::Test {
  protected:
    TempTree appdata;
    ScopedEnv env{"APPDATA", appdata.path().string()};
    fs::path file() const { return appdata / "Corvane" / "settings.ini"; }
};

// In the second save, display_timezone joins the own block right after check_updates_weekly, ahead
// of the foreign window=big line. folder_names then checks that the save left no extra file beside
// settings.ini.
TEST_F(SettingsFiles, SaveThenLoad) {
    EXPECT_EQ(load_settings(), Settings{}) << "missing file: defaults";
    ASSERT_TRUE(save_settings(Settings{}));
    EXPECT_EQ(read_file(file()), "check_updates_weekly=false\n");

    write_file(file(), "# mine\ncheck_updates_weekly=yes\nwindow=big\n");
    Settings s = load_settings();
    EXPECT_TRUE(s.check_updates_weekly);
    s.display_timezone = "America/New_York";
    ASSERT_TRUE(save_settings(s));
    EXPECT_EQ(read_file(file()),
              "# mine\ncheck_updates_weekly=true\ndisplay_timezone=America/New_York\nwindow=big\n");
    EXPECT_EQ(load_settings(), s);
    EXPECT_EQ(folder_names(file().parent_path()), std::vector<std::string>{"settings.ini"})
        << "no stray new file";
}

TEST_F(SettingsFiles, FailedSaveLeavesTheOldFile) {
    // The data folder's place is taken by a file: nothing can be written.
    ScopedEnv blocked("APPDATA", appdata.file("plain-file").string());
    EXPECT_FALSE(save_settings(Settings{}));

    // settings.ini is a folder: the rename fails, the new file is removed.
    fs::create_directories(file());
    auto saved = save_settings(Settings{true, {}, {}});
    EXPECT_FALSE(saved);
    // folder_names lists the Corvane folder under the fixture's own tree, where settings.ini, here
    // a folder, must be the only entry.
    EXPECT_EQ(folder_names(file().parent_path()), std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(load_settings(), Settings{}) << "unreadable: defaults";
}

// With APPDATA set, the data folder is APPDATA/Corvane. With APPDATA, XDG_CONFIG_HOME and HOME all
// unset, it is ./Corvane, relative to the current folder. That is why the test moves into the
// temporary tree before saving.
TEST(DataDir, FromAppDataOrTheCurrentFolder) {
    TempTree t;
    {
        ScopedEnv env("APPDATA", (t / "roaming").string());
        EXPECT_EQ(data_dir(), t / "roaming" / "Corvane");
    }
    // Kept so that later tests in the binary run from the folder they started in.
    const fs::path old_cwd = fs::current_path();
    fs::current_path(t.path());
    {
        ScopedEnv appdata("APPDATA", std::nullopt), xdg("XDG_CONFIG_HOME", std::nullopt),
            home("HOME", std::nullopt);
        EXPECT_EQ(data_dir(), fs::path(".") / "Corvane");
        ASSERT_TRUE(save_settings(Settings{}));
        append_diagnostic("here");
        EXPECT_TRUE(fs::exists(t / "Corvane" / "settings.ini"));
        EXPECT_TRUE(fs::exists(t / "Corvane" / "diagnostics.log"));
    }
    fs::current_path(old_cwd);
}

// The variable's UTF-8 names the folder itself, whatever code page the
// system reads narrow text in.
TEST(DataDir, ANonAsciiAppDataNamesThatVeryFolder) {
    // path_bytes gives the path as environment bytes. data_dir, save_settings and load_settings
    // must all reach this same non-ASCII folder.
    TempTree t;
    const fs::path roaming = t.dir(fs::path(u8"Ren\u00e9 \u65e5\u672c") / "Roaming");
    ScopedEnv env("APPDATA", path_bytes(roaming));
    EXPECT_EQ(data_dir(), roaming / "Corvane");
    ASSERT_TRUE(save_settings(Settings{true, {}, {}}));
    EXPECT_EQ(read_file(roaming / "Corvane" / "settings.ini"), "check_updates_weekly=true\n");
    EXPECT_TRUE(load_settings().check_updates_weekly);
}

// Negative seconds are clamped to 0. Every CR and LF in the message becomes one blank, so CRLF
// gives two and a trailing CR gives a trailing blank.
TEST(DiagnosticLine, Shape) {
    EXPECT_EQ(diagnostic_line(100, "auto-update curl exit Some(22)"),
              "[100] auto-update curl exit Some(22)\n");
    EXPECT_EQ(diagnostic_line(-5, "m"), "[0] m\n");
    EXPECT_EQ(diagnostic_line(7, "curl: (6) one\r\ntwo\nthree\r"),
              "[7] curl: (6) one  two three \n");
}

// Every control character (C0, DEL, C1) and the two Unicode separators
// become one blank each: an ESC sequence in a server's text must not reach
// the terminal of whoever reads the log. Text around them, non-ASCII
// included, is kept; bytes that are not UTF-8 become U+FFFD.
TEST(DiagnosticLine, ControlsBecomeBlanks) {
    // Traced through the ESC case: the two ESC bytes and the BEL each become one blank and the
    // printable text between them stays, giving " [2J ]0;title x".
    const struct {
        const char* name;
        std::string message, written;
    } cases[] = {
        {"NUL", std::string("a\0b", 3), "a b"},
        {"TAB VT FF", "a\tb\vc\fd", "a b c d"},
        {"ESC sequence", "\x1b[2J\x1b]0;title\x07x", " [2J ]0;title x"},
        {"the last C0 and DEL", "\x1f\x7f", "  "},
        {"NEL (U+0085)", "a\xc2\x85z", "a z"},
        {"CSI (U+009B), the first and last C1", "\xc2\x9b\xc2\x80\xc2\x9f", "   "},
        {"U+2028 and U+2029",
         "a\xe2\x80\xa8"
         "b\xe2\x80\xa9"
         "c",
         "a b c"},
        {"kept: U+00A0, U+00E9, U+2027, U+202F", "\xc2\xa0\xc3\xa9\xe2\x80\xa7\xe2\x80\xaf",
         "\xc2\xa0\xc3\xa9\xe2\x80\xa7\xe2\x80\xaf"},
        {"a lone C1 byte is not UTF-8",
         "a\x9b"
         "b",
         "a\xef\xbf\xbd"
         "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(diagnostic_line(1, c.message), "[1] " + c.written + "\n") << c.name;
}

// The first line is 26 bytes: "[" plus ten digits plus "] first second\n", which is 1 + 10 + 15.
// The message's LF has become a blank.
TEST_F(SettingsFiles, AppendedLinesNeverMix) {
    if (under_wine())
        GTEST_SKIP() << "Wine cannot show two writers' appends all kept: under Wine a line of "
                        "one thread is lost to the other's";
    append_diagnostic("first\nsecond");
    std::string log = read_file(appdata / "Corvane" / "diagnostics.log");
    // "[seconds] message" with the seconds of now: ten digits for years to come.
    ASSERT_EQ(log.size(), 26u) << log;
    EXPECT_EQ(log.substr(0, 1), "[");
    EXPECT_EQ(log.find_first_not_of("0123456789", 1), 11u) << log;
    EXPECT_EQ(log.substr(11), "] first second\n");

    // Two threads each append 100 messages of 3001 bytes. Every later line must be one whole
    // message of a single tag, so no append was cut or interleaved by the other thread. That makes
    // 201 lines: the first line plus 200.
    const std::string long_message(3000, 'm');
    auto writer = [&](char tag) {
        for (int i = 0; i < 100; ++i) append_diagnostic(std::string(1, tag) + long_message);
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    log = read_file(appdata / "Corvane" / "diagnostics.log");
    std::size_t lines = 0, start = 0;
    while (start < log.size()) {
        std::size_t lf = log.find('\n', start);
        ASSERT_NE(lf, std::string::npos);
        std::string line = log.substr(start, lf - start);
        // The first line is the "first second" line written earlier, so it is not compared with
        // the long messages.
        if (lines > 0) {
            std::size_t blank = line.find("] ");
            ASSERT_NE(blank, std::string::npos);
            std::string message = line.substr(blank + 2);
            EXPECT_TRUE(message == "a" + long_message || message == "b" + long_message);
        }
        ++lines;
        start = lf + 1;
    }
    EXPECT_EQ(lines, 201u);
}

}  // namespace
}  // namespace corvane
