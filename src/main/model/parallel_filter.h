// Filtering an ordered index list on several threads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <thread>
#include <vector>

namespace corvane {

// How many threads filter_in_order uses for `entries` entries: one for
// lists shorter than two chunks of `min_chunk`, else up to the machine's
// cores, each with at least `min_chunk` entries.
std::size_t filter_threads(std::size_t entries, std::size_t min_chunk);

// Replaces `out` with the indices `at(0)`, `at(1)` ... `at(count - 1)` that
// pass, in that order.
// `make_test()` gives a fresh test `keep(std::size_t) -> bool` per thread,
// so tests that keep scratch state need no lock. The list is cut into
// contiguous chunks, one per thread, and the chunks' results are joined in
// chunk order: the result is exactly that of one pass on one thread. All
// threads have ended when it returns. `make_test` is called on the calling
// thread only; `keep` must only read what the threads share.
template <class At, class MakeTest>
void filter_in_order(std::size_t count, At&& at, MakeTest&& make_test,
                     std::vector<std::size_t>& out, std::size_t min_chunk = 16384) {
    out.clear();
    const std::size_t threads = filter_threads(count, min_chunk);
    if (threads <= 1) {
        auto keep = make_test();
        for (std::size_t j = 0; j < count; ++j)
            if (const std::size_t i = at(j); keep(i)) out.push_back(i);
        return;
    }
    using Test = decltype(make_test());
    std::vector<Test> tests;
    tests.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) tests.push_back(make_test());
    std::vector<std::vector<std::size_t>> parts(threads);
    const std::size_t step = (count + threads - 1) / threads;
    auto run = [&](std::size_t t) {
        const std::size_t begin = std::min(count, t * step);
        const std::size_t end = std::min(count, begin + step);
        for (std::size_t j = begin; j < end; ++j)
            if (const std::size_t i = at(j); tests[t](i)) parts[t].push_back(i);
    };
    {
        std::vector<std::jthread> workers;
        workers.reserve(threads - 1);
        for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(run, t);
        run(0);
    }  // joined here
    std::size_t total = 0;
    for (const auto& p : parts) total += p.size();
    out.reserve(total);
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
}

// The same over the entries of `order`.
template <class MakeTest>
void filter_in_order(std::span<const std::size_t> order, MakeTest&& make_test,
                     std::vector<std::size_t>& out, std::size_t min_chunk = 16384) {
    filter_in_order(
        order.size(), [order](std::size_t j) { return order[j]; }, make_test, out, min_chunk);
}

}  // namespace corvane
