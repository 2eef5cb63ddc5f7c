// The updater script where the file system keeps no short names.
#include <gtest/gtest.h>

#include "about/update.h"
#include "platform/short_path.h"

namespace corvane {
namespace {

TEST(UpdaterScript, ThisSystemKeepsNoShortNames) {
    EXPECT_EQ(short_path_name("/tmp"), std::nullopt);
    EXPECT_FALSE(
        updater_script_text("/tmp/\xc3\xa9.exe", "/ok/b.exe", "/tmp/d.log", 0, short_path_name));
}

}  // namespace
}  // namespace corvane
