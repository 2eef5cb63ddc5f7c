// Writes the browser profiles the real-window test scans: a Chrome profile
// and a Firefox profile, each with a few rows of every kind, into the given
// profile folders (made with their parents).
//   usage: write_fixture_tree CHROME_PROFILE FIREFOX_PROFILE
#include <cstdio>
#include <filesystem>

#include "support/fixtures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CHROME_PROFILE FIREFOX_PROFILE\n", argv[0]);
        return 2;
    }
    corvane::test::write_chromium_profile(std::filesystem::path(argv[1]));
    corvane::test::write_firefox_profile(std::filesystem::path(argv[2]));
    return 0;
}
