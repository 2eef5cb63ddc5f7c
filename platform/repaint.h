// Repaint requests: how any thread asks the window for another frame.
//
// Workers keep a RepaintHandle to wake the window when they have something to
// show; they need nothing else of the window.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvane {

// Asks the window for another frame. Copies share one state; any thread may
// keep and use one. A handle of no window records the earliest request only
// (that is what headless tests read).
class RepaintHandle {
  public:
    struct State;
    RepaintHandle();
    explicit RepaintHandle(std::shared_ptr<State> state);

    void request_repaint() const;
    void request_repaint_after(std::chrono::milliseconds delay) const;

    // The earliest pending request as a delay from now (negative when
    // overdue), or none; clears it.
    std::optional<std::chrono::nanoseconds> take_pending() const;

    // The runner's side: when the earliest request is due, and the function
    // that wakes its loop from any thread. Once set_wake returns, the old
    // function is no longer running and is never called again, so the runner
    // may tear its window down after set_wake(nullptr).
    std::optional<std::chrono::steady_clock::time_point> due() const;
    void set_wake(std::function<void()> wake) const;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace corvane
