// The data folder where environment values are bytes that need not be text.
#include <gtest/gtest.h>

#include "about/settings.h"
#include "support/fixtures.h"

namespace corvane {
namespace {

TEST(DataDir, AnAppDataThatIsNotUtf8MeansTheCurrentFolder) {
    test::ScopedEnv appdata("APPDATA", "/tmp/\xff\xfe");
    EXPECT_EQ(data_dir(), std::filesystem::path(".") / "Corvane");
}

}  // namespace
}  // namespace corvane
