// Filtering a table on several threads: one pass that tests every row, cut
// into contiguous chunks, then the passing rows gathered in the order the
// caller wants.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <thread>
#include <vector>

namespace corvane {

// How many threads mark_passing uses for `rows` rows: one for tables
// shorter than two chunks of `min_chunk`, else up to the machine's cores,
// each with at least `min_chunk` rows.
std::size_t filter_threads(std::size_t rows, std::size_t min_chunk);

// Sets `pass` to `count` flags, flag i to `keep(i)`. `make_test()` gives a
// fresh test `keep(std::size_t) -> bool` per thread, so tests that keep
// scratch state need no lock; each thread tests one contiguous chunk of
// rows in row order (the rows' memory is read front to back) and writes
// only its own flags, so the flags are exactly those of one pass on one
// thread. All threads have ended when it returns. `make_test` is called on
// the calling thread only; `keep` must only read what the threads share.
template <class MakeTest>
void mark_passing(std::size_t count, MakeTest&& make_test, std::vector<unsigned char>& pass,
                  std::size_t min_chunk = 16384) {
    pass.assign(count, 0);
    const std::size_t threads = filter_threads(count, min_chunk);
    using Test = decltype(make_test());
    std::vector<Test> tests;
    tests.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) tests.push_back(make_test());
    const std::size_t step = (count + threads - 1) / std::max<std::size_t>(threads, 1);
    auto run = [&](std::size_t t) {
        const std::size_t begin = std::min(count, t * step);
        const std::size_t end = std::min(count, begin + step);
        for (std::size_t i = begin; i < end; ++i) pass[i] = tests[t](i) ? 1 : 0;
    };
    if (threads <= 1) {
        if (count > 0) run(0);
        return;
    }
    std::vector<std::jthread> workers;
    workers.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(run, t);
    run(0);
}  // the workers are joined here

// Replaces `out` with the entries i of `order` whose `pass[i]` is set, in
// `order`'s order. Every entry must be a valid position in `pass`.
void keep_passing(std::span<const std::size_t> order, std::span<const unsigned char> pass,
                  std::vector<std::size_t>& out);

// Replaces `out` with every i whose `pass[i]` is set, ascending.
void keep_passing(std::span<const unsigned char> pass, std::vector<std::size_t>& out);

}  // namespace corvane
