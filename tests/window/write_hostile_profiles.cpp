// Writes profiles whose files are built to exhaust the reader, where a scan
// of this Linux computer looks: each small on disk, each asking, read
// naively, for gigabytes or hours.
//   usage: write_hostile_profiles CONFIG_HOME HOME
// Chrome (CONFIG_HOME/google-chrome):
//   Default    a Bookmarks folder named by 1 MiB over 3,000 sub-folders
//   Profile 1  a History with 3,000 downloads whose chains end in one 1 MiB URL
//   Profile 2  a Bookmarks and a Preferences that claim 4 GiB through a hole
// Firefox (HOME/.mozilla/firefox):
//   x.shared   a places.sqlite with 3,000 bookmarks of one place of a 1 MiB URL
//   x.claims   a places.sqlite whose bookmark join is quadratic in its rows,
//              claiming 100 GiB through a hole, and an extensions.json that
//              claims 4 GiB
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "support/fixtures.h"
#include "support/hostile_fixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace corvane::test;

constexpr int kRows = 3000;
constexpr std::size_t kLongText = std::size_t{1} << 20;
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

fs::path folder(const fs::path& path) {
    fs::create_directories(path);
    return path;
}

void claim_gigabytes(const fs::path& file, std::string_view json) {
    make_sparse_file(file, 4 * kGiB, {0}, json);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CONFIG_HOME HOME\n", argv[0]);
        return 2;
    }
    const fs::path chrome = fs::path(argv[1]) / "google-chrome";
    const fs::path firefox = fs::path(argv[2]) / ".mozilla" / "firefox";

    const fs::path nested = folder(chrome / "Default");
    make_chromium_history(nested / "History", "");
    write_long_folder_bookmarks(nested / "Bookmarks", kRows, kLongText);

    make_shared_chain_history(folder(chrome / "Profile 1") / "History", kRows, kLongText);

    const fs::path claims = folder(chrome / "Profile 2");
    make_chromium_history(claims / "History", "");
    claim_gigabytes(claims / "Bookmarks", R"({"roots": {}})");
    claim_gigabytes(claims / "Preferences", "{}");

    make_shared_url_places(folder(firefox / "x.shared") / "places.sqlite", kRows, kLongText);

    const fs::path quadratic = folder(firefox / "x.claims");
    make_quadratic_firefox_places(quadratic / "places.sqlite", 10000, 100 * kGiB);
    claim_gigabytes(quadratic / "extensions.json", R"({"addons": []})");
    return 0;
}
