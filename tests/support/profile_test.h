// Helpers for the extraction tests: readable rows and date-times, and a test
// base whose temporary folder must be empty when a test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "extract/datetime.h"
#include "extract/records.h"
#include "support/fixtures.h"

namespace corvane {

// "2022-10-23 12:00:00.000000000" (a day number beyond the years chrono names).
std::string describe(const UtcDateTime& t);
inline void PrintTo(const UtcDateTime& t, std::ostream* os) { *os << describe(t); }

// One line per row with all its fields but browser and profile, which
// `check_owner` tests, for comparisons whose failures read well.
std::string describe(const HistoryRow& r);
std::string describe(const BookmarkRow& r);
std::string describe(const DownloadRow& r);
std::string describe(const ExtensionRow& r);

template <class Row>
std::vector<std::string> describe_all(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const Row& r : rows) out.push_back(describe(r));
    return out;
}

// Every row of `artifacts` carries the profile's browser label and name.
void check_owner(const ProfileArtifacts& artifacts, const ProfileInfo& profile);

// Runs a table case's `build`. False when it failed only for want of
// symbolic links (Wine cannot make them): the case's name `what` is then
// added to `unshown`, and the test skips by those names once the other
// cases ran. Any other failure fails the test.
bool build_case(const std::function<void()>& build, const std::string& what,
                std::vector<std::string>& unshown);

// A calendar date and time of day as a date-time.
UtcDateTime utc(std::int64_t year, unsigned month, unsigned day, unsigned hour = 0,
                unsigned minute = 0, unsigned second = 0, std::uint32_t nanosecond = 0);

// A work folder holding "profile" (the profile folder under test) and "tmp",
// which the temporary folder points at while the test runs. Every temporary copy and its
// companions must be gone again when the test ends, however its steps went.
class ProfileTest : public ::testing::Test {
  protected:
    ProfileTest();
    void TearDown() override;
    ProfileInfo profile(BrowserFamily family, std::string browser = "Chrome") const {
        return ProfileInfo{std::move(browser), "Default", profile_dir_, family};
    }
    // Lets an unprivileged user into the work, profile and temporary folders.
    void open_folders_to_everyone() const;

    test::TempTree work_;
    std::filesystem::path profile_dir_;
    std::filesystem::path tmp_dir_;
    test::ScopedTempFolder tmpdir_;
};

}  // namespace corvane
