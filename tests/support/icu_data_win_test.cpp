// The Windows test programs that read zones: their statically linked ICU has
// no built-in data, so the zone rules come from the data file beside the
// executable (the build copies it there), loaded before any test runs as the
// program's start does. Without it a chosen zone would read as UTC.
#include <gtest/gtest.h>

#include "platform/icu_data.h"

namespace corvane {
namespace {

const auto loaded = load_program_icu_data();

TEST(IcuDataWin, TheDataFileBesideTheExecutableIsLoaded) {
    EXPECT_TRUE(loaded.has_value()) << loaded.error();
}

}  // namespace
}  // namespace corvane
