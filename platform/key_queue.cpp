/*
 * Splits the queued input into per-frame batches, which next_frame drains in arrival order.
 */
#include "platform/key_queue.h"

#include <algorithm>

namespace corvane {

std::vector<InputEvent> KeyQueue::next_frame() {
    std::vector<InputEvent> batch;
    std::vector<int> keys;
    bool typed = false;
    while (!events_.empty()) {
        const InputEvent& e = events_.front();
        // The batch-empty test always lets the first event through, so a press and a release of
        // key 5 land in two calls.
        if (e.kind == InputEvent::Kind::Key && !batch.empty() &&
            (typed || std::find(keys.begin(), keys.end(), e.key) != keys.end()))
            break;
        if (e.kind == InputEvent::Kind::Key)
            keys.push_back(e.key);
        else
            typed = true;
        batch.push_back(e);
        events_.pop_front();
    }
    return batch;
}

}  // namespace corvane
