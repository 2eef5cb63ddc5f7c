// parse_json, which checks the nesting limit before parsing, against the
// bare JSON parser without any limit, on one array of many small objects
// (the shape of a large add-on list).
//
//   bench_json [members]     (default 1,000,000)
//
// Prints the best of a few runs of each and their ratio (target: close to
// 1; the limit must cost time linear in the text). Exits 1 when a parse
// fails or reads the wrong number of members.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "extract/json_file.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string big_array(std::size_t members) {
    std::string text = "[";
    for (std::size_t i = 0; i < members; ++i) {
        if (i) text += ',';
        text += fmt::format(R"({{"id":"addon{}@example.org","active":true,"tags":["a","b"]}})", i);
    }
    text += ']';
    return text;
}

template <class Parse>
double best_of(int runs, Parse&& parse) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        parse();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t members = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
    const std::string text = big_array(members);
    bool ok = true;
    auto check = [&](std::size_t size) {
        if (size != members) ok = false;
    };
    const double bare = best_of(3, [&] { check(corvane::Json::parse(text).size()); });
    const double limited = best_of(3, [&] {
        auto value = corvane::parse_json(text);
        check(value ? value->size() : 0);
    });
    std::printf("%s\n", fmt::format("json array of {} members ({} bytes)  bare parse {:.3f} s  "
                                    "parse_json {:.3f} s  ratio {:.2f} (target <= 1.2)",
                                    members, text.size(), bare, limited, limited / bare)
                            .c_str());
    if (!ok) std::fprintf(stderr, "bench: a parse failed or read the wrong number of members\n");
    return ok ? 0 : 1;
}
