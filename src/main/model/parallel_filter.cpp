#include "main/model/parallel_filter.h"

namespace corvane {

std::size_t filter_threads(std::size_t entries, std::size_t min_chunk) {
    if (min_chunk == 0) min_chunk = 1;
    if (entries < 2 * min_chunk) return 1;
    const std::size_t cores = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(entries / min_chunk, 1, cores);
}

}  // namespace corvane
