/*
 * Decides how many threads a filter pass uses, then gathers the rows whose pass flag is set,
 * either in a caller's order or ascending by position.
 */
#include "main/model/parallel_filter.h"

namespace corvane {

std::size_t filter_threads(std::size_t rows, std::size_t min_chunk) {
    if (min_chunk == 0) min_chunk = 1;
    // Example: 20000 rows with a min_chunk of 16384 are fewer than 32768, so the pass stays on one
    // thread.
    if (rows < 2 * min_chunk) return 1;
    const std::size_t cores = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(rows / min_chunk, 1, cores);
}

void keep_passing(std::span<const std::size_t> order, std::span<const unsigned char> pass,
                  std::vector<std::size_t>& out) {
    out.clear();
    for (std::size_t i : order)
        if (pass[i]) out.push_back(i);
}

void keep_passing(std::span<const unsigned char> pass, std::vector<std::size_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < pass.size(); ++i)
        if (pass[i]) out.push_back(i);
}

}  // namespace corvane
