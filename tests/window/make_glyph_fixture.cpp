// Writes a Chromium profile folder whose History holds one visited URL per
// character sample, for the real-window glyph test:
//   make_glyph_fixture PROFILE_FOLDER
// Each row's title is the sample alone and its URL "https://", the sample
// and "/page" (a web address, so the cell is a link); row i is visited i minutes after the first,
// so the table sorted newest first shows the last sample on top. Prints one line per sample,
// "POSITION NAME TEXT", its place in that order and a name without blanks.
#include <cstdio>
#include <string>

#include "support/fixtures.h"

namespace {

struct Sample {
    const char* name;
    const char* text;
};

// The control last, so on top: every missing character is drawn as this one.
constexpr Sample SAMPLES[] = {
    {"hebrew", "\u05E9"},      {"arabic", "\u0645"},   {"chinese", "\u4E2D"},
    {"japanese", "\u3042"},    {"korean", "\uD55C"},   {"emoji_smile", "\u263A"},
    {"emoji_heart", "\u2764"}, {"euro", "\u20AC"},     {"trade_mark", "\u2122"},
    {"arrow", "\u2192"},       {"check", "\u2713"},    {"numero", "\u2116"},
    {"rouble", "\u20BD"},      {"triangle", "\u25BE"}, {"astral_emoji", "\U0001F600"},
    {"replacement", "\uFFFD"},
};
constexpr int COUNT = sizeof SAMPLES / sizeof SAMPLES[0];

std::string quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_glyph_fixture PROFILE_FOLDER\n");
        return 2;
    }
    const corvane::test::fs::path folder = argv[1];
    corvane::test::fs::create_directories(folder);
    std::string sql =
        "INSERT INTO urls(id, url, title, visit_count, typed_count, last_visit_time, hidden) "
        "VALUES ";
    for (int i = 0; i < COUNT; ++i) {
        if (i > 0) sql += ", ";
        const std::string text = SAMPLES[i].text;
        sql += "(" + std::to_string(i + 1) + ", " + quoted("https://" + text + "/page") + ", " +
               quoted(text) + ", 1, 0, " + std::to_string(13311000000000000LL + i * 60'000'000LL) +
               ", 0)";
        std::printf("%d %s %s\n", COUNT - 1 - i, SAMPLES[i].name, SAMPLES[i].text);
    }
    sql += ";\n";
    corvane::test::make_chromium_history(folder / "History", sql);
    return 0;
}
