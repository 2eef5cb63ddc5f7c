// The updater script on a file system that keeps short (8.3) names: a path
// the console's code page cannot show is named by its short ASCII form,
// which names the very same file.
#include <gtest/gtest.h>

#include "about/update.h"
#include "platform/files.h"
#include "platform/short_path.h"
#include "support/fixtures.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

TEST(UpdaterScriptWin, ANonAsciiProgramPathIsNamedByItsShortForm) {
    test::TempTree t;
    const fs::path program = t.dir(fs::path(u8"R\u00e9sum\u00e9 \u65e5\u672c")) / "app.exe";
    test::write_file(program, "the program");
    const std::optional<std::string> short_form = short_path_name(program);
    if (!short_form) GTEST_SKIP() << "this volume keeps no short names";
    EXPECT_TRUE(fs::equivalent(path_from_bytes(*short_form), program)) << *short_form;

    const fs::path download = t / "a.exe";
    auto script = updater_script_text(download, program, t / "diagnostics.log", 0, short_path_name);
    ASSERT_TRUE(script) << script.error();
    EXPECT_NE(script->find("copy /y \"" + path_bytes(download) + "\" \"" + *short_form +
                           "\" >nul 2>&1\r\n"),
              std::string::npos)
        << *script;
    EXPECT_NE(script->find("start \"\" \"" + *short_form + "\"\r\n"), std::string::npos);
}

}  // namespace
}  // namespace corvane
