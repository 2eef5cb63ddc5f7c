#include <mutex>
#include <optional>

#include "platform/window_runner.h"

namespace corvane {

struct RepaintHandle::State {
    std::mutex mutex;
    std::optional<std::chrono::steady_clock::time_point> due;
    std::function<void()> wake;  // set by a real window; called without the lock
};

RepaintHandle::RepaintHandle() : state_(std::make_shared<State>()) {}
RepaintHandle::RepaintHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

void RepaintHandle::request_repaint() const { request_repaint_after(std::chrono::milliseconds(0)); }

void RepaintHandle::request_repaint_after(std::chrono::milliseconds delay) const {
    auto at = std::chrono::steady_clock::now() + delay;
    std::function<void()> wake;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->due || at < *state_->due) state_->due = at;
        wake = state_->wake;
    }
    // Waking the loop makes it recompute its timeout from the new due time.
    if (wake) wake();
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
    std::lock_guard lock(state_->mutex);
    state_->wake = std::move(wake);
}

}  // namespace corvane
