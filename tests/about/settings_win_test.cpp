// The data folder where an environment value may hold an unpaired surrogate,
// which is no text: the current folder is used, as for a POSIX value that is
// not UTF-8, never the folder a replacement character would name.
#include <windows.h>

#include "about/settings.h"
#include "support/fixtures.h"
#include "support/temp_tree.h"

namespace corvane {
namespace {

TEST(DataDir, AnAppDataThatIsNotValidTextMeansTheCurrentFolder) {
    test::TempTree t;
    test::ScopedEnv restore("APPDATA", std::nullopt);
    const std::wstring odd = t.root().wstring() + L"\\bad\xDC00";
    ASSERT_TRUE(SetEnvironmentVariableW(L"APPDATA", odd.c_str()));
    EXPECT_EQ(data_dir(), std::filesystem::path(".") / "Corvane");
}

}  // namespace
}  // namespace corvane
