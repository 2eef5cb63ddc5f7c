/*
 * Helpers for profile-reading tests. describe() turns each kind of extracted row into one
 * pipe-separated line for failure messages. check_owner expects every row to carry its profile's
 * browser and profile names. build_case runs a case builder that may need symbolic links, and utc
 * builds a UtcDateTime from civil fields. ProfileTest makes profile and tmp folders inside its
 * work folder and, at teardown, expects tmp to be empty.
 */
#include "support/profile_test.h"

#include <fmt/format.h>

namespace corvane {

std::string describe(const UtcDateTime& t) {
    std::chrono::year_month_day ymd{t.date};
    // A day that is not a valid calendar date shows as its raw day count, so describing a bad
    // value still prints something.
    std::string date = ymd.ok() ? fmt::format("{:04}-{:02}-{:02}", int(ymd.year()),
                                              unsigned(ymd.month()), unsigned(ymd.day()))
                                : fmt::format("day {}", t.date.time_since_epoch().count());
    // second_of_day 3725 prints 01:02:05, and the nanosecond pads to nine digits.
    return fmt::format("{} {:02}:{:02}:{:02}.{:09}", date, t.second_of_day / 3600,
                       t.second_of_day / 60 % 60, t.second_of_day % 60, t.nanosecond);
}

std::string describe(const HistoryRow& r) {
    return fmt::format("{} | {} | {} | {}", r.url, r.title, r.visits, describe(r.when));
}

std::string describe(const BookmarkRow& r) {
    return fmt::format("{} | {} | {} | {}", r.folder, r.name, r.url,
                       r.added ? describe(*r.added) : "-");
}

std::string describe(const DownloadRow& r) {
    return fmt::format("{} | {} | {} | {} | {} | {} | {}", r.filename, r.target_path, r.url,
                       r.state, r.mime, r.bytes, describe(r.start));
}

std::string describe(const ExtensionRow& r) {
    return fmt::format("{} | {} | {} | {} | {} | {}", r.id, r.name, r.version, r.description,
                       r.installed ? describe(*r.installed) : "-", r.enabled ? "on" : "off");
}

void check_owner(const ProfileArtifacts& a, const ProfileInfo& p) {
    // One generic lambda serves all four row kinds, each of which has browser and profile fields.
    auto check = [&](const auto& rows) {
        for (const auto& r : rows) {
            EXPECT_EQ(r.browser, p.browser);
            EXPECT_EQ(r.profile, p.profile);
        }
    };
    check(a.history);
    check(a.bookmarks);
    check(a.downloads);
    check(a.extensions);
}

bool build_case(const std::function<void()>& build, const std::string& what,
                std::vector<std::string>& unshown) {
    try {
        build();
        return true;
    } catch (const std::filesystem::filesystem_error& e) {
        // A filesystem error counts as a failure only where symbolic links work. Elsewhere the
        // case's name goes into unshown and false is returned without failing.
        if (test::symbolic_links_supported()) {
            ADD_FAILURE() << "building the case failed: " << e.what();
            return false;
        }
        unshown.push_back(what);
        return false;
    }
}

UtcDateTime utc(std::int64_t year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                unsigned second, std::uint32_t nanosecond) {
    // utc(2024, 1, 15, 1, 2, 3, 0) gives second_of_day 3723 on that day's sys_days.
    return UtcDateTime{std::chrono::sys_days{std::chrono::days{days_from_civil(year, month, day)}},
                       hour * 3600 + minute * 60 + second, nanosecond};
}

ProfileTest::ProfileTest()
    : profile_dir_(work_.path() / "profile"),
      tmp_dir_(work_.path() / "tmp"),
      tmpdir_(work_.path() / "tmp") {
    std::filesystem::create_directories(profile_dir_);
    std::filesystem::create_directories(tmp_dir_);
}

void ProfileTest::TearDown() {
    // Anything the code under test leaves in tmp fails the test, and its names are printed.
    EXPECT_TRUE(test::folder_names(tmp_dir_).empty())
        << "left in the temporary folder: "
        << ::testing::PrintToString(test::folder_names(tmp_dir_));
}

void ProfileTest::open_folders_to_everyone() const {
    // perms::all, 0777, replaces the current bits on each of the three folders.
    for (const auto& p : {work_.path(), profile_dir_, tmp_dir_})
        std::filesystem::permissions(p, std::filesystem::perms::all);
}

}  // namespace corvane
