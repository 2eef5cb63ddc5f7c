// Large generated profiles for the extraction benchmark: the browsers' own
// table layouts filled with realistic URLs and titles, some of them not ASCII.
#pragma once

#include <cstddef>
#include <filesystem>

namespace corvane::bench {

// A Chromium profile folder with a "History" of `urls` visited URLs and
// `downloads` downloads (one to three URL-chain entries each).
void generate_chromium_profile(const std::filesystem::path& folder, std::size_t urls,
                               std::size_t downloads);

// A Firefox profile folder with a "places.sqlite" (write-ahead-log mode) of
// `places` visited places and `bookmarks` bookmarks in a few dozen folders.
void generate_firefox_profile(const std::filesystem::path& folder, std::size_t places,
                              std::size_t bookmarks);

}  // namespace corvane::bench
