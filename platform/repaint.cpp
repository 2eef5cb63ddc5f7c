#include "platform/repaint.h"

#include <mutex>

namespace corvane {

struct RepaintHandle::State {
    std::mutex mutex;
    std::optional<std::chrono::steady_clock::time_point> due;
    // Held while the wake function runs, so the runner's set_wake(nullptr)
    // waits for a worker that is waking the loop right then: the window may
    // not be destroyed under it. Separate from `mutex`, so reading the due
    // time never waits on the windowing system.
    std::mutex wake_mutex;
    std::function<void()> wake;  // set by a real window
};

RepaintHandle::RepaintHandle() : state_(std::make_shared<State>()) {}
RepaintHandle::RepaintHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

void RepaintHandle::request_repaint() const { request_repaint_after(std::chrono::milliseconds(0)); }

void RepaintHandle::request_repaint_after(std::chrono::milliseconds delay) const {
    auto at = std::chrono::steady_clock::now() + delay;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->due || at < *state_->due) state_->due = at;
    }
    // Waking the loop makes it recompute its timeout from the new due time.
    std::lock_guard wake_lock(state_->wake_mutex);
    if (state_->wake) state_->wake();
}

std::optional<std::chrono::nanoseconds> RepaintHandle::take_pending() const {
    std::lock_guard lock(state_->mutex);
    if (!state_->due) return std::nullopt;
    auto left = *state_->due - std::chrono::steady_clock::now();
    state_->due.reset();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(left);
}

std::optional<std::chrono::steady_clock::time_point> RepaintHandle::due() const {
    std::lock_guard lock(state_->mutex);
    return state_->due;
}

void RepaintHandle::set_wake(std::function<void()> wake) const {
    std::lock_guard lock(state_->wake_mutex);
    state_->wake = std::move(wake);
}

}  // namespace corvane
