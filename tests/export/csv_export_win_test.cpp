// The CSV export on Windows: the system's own text for a failed step, and a
// USERPROFILE that is not valid text.
#include <windows.h>

#include "export_fixture.h"
#include "platform/wide_text_win.h"

namespace corvane {

// MoveFileExW cannot put a file in a folder's place: ERROR_ACCESS_DENIED,
// in the system's own words (Wine's differ from Windows', so they are asked
// for rather than written here).
std::string folder_in_the_way_cause() { return win32_error_text(ERROR_ACCESS_DENIED); }

namespace {

// A Windows value cannot hold a byte that is not UTF-8, but it can hold an
// unpaired surrogate, which is no text either: the export must not write to
// the folder a replacement character would name.
TEST_F(ExportTest, ReportsAUserprofileThatIsNotValidText) {
    // The fixture's variable gives back the value it found when it ends.
    const std::wstring odd = tree_.root().wstring() + L"\\bad\xD800name";
    ASSERT_TRUE(SetEnvironmentVariableW(L"USERPROFILE", odd.c_str()));
    show_history({visit("a")});
    export_csv(app_);
    EXPECT_EQ(app_.status, "Could not write CSV: USERPROFILE is not valid Unicode");
    EXPECT_TRUE(test::folder_names(tree_.root()).empty()) << "nothing was made";
}

}  // namespace
}  // namespace corvane
