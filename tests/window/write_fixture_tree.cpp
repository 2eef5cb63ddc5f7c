// Writes the browser profiles the real-window test scans: one Chrome profile
// under LOCALAPPDATA and one Firefox profile under APPDATA, in the Windows
// layouts that "scan this computer" reads.
//   usage: write_fixture_tree LOCALAPPDATA APPDATA
#include <cstdio>
#include <filesystem>

#include "support/fixtures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LOCALAPPDATA APPDATA\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    corvane::test::write_chromium_profile(fs::path(argv[1]) / "Google" / "Chrome" / "User Data" /
                                          "Default");
    corvane::test::write_firefox_profile(fs::path(argv[2]) / "Mozilla" / "Firefox" / "Profiles" /
                                         "k3x9q2ab.default-release");
    return 0;
}
