// When the window loop draws a frame and how it waits in between.
//
// The loop asks `wait_before_next` how to wait for events, waits that way,
// then asks `frame_now` whether to draw. A frame is drawn when input came in,
// when a requested repaint is due, or while frames are still owed after
// earlier input; otherwise the loop sleeps. No windowing system here: the
// runner feeds in what it saw, a unit test feeds in what it likes.
#pragma once

#include <chrono>
#include <optional>

namespace corvane {

class FrameSchedule {
  public:
    using Clock = std::chrono::steady_clock;

    // How to wait for events before the next decision.
    struct Wait {
        enum class Kind {
            Poll,     // take what is there and return at once
            Until,    // sleep until input or `until`
            Forever,  // sleep until input
        };
        Kind kind = Kind::Forever;
        Clock::time_point until{};
    };

    // Input is followed by this many more frames: ImGui reports a press and
    // release that arrive together as a click one frame later, and what that
    // click changed is drawn one frame after that, so a quick click never
    // leaves a stale picture on screen. The window's first frames are owed
    // the same way.
    static constexpr int kFramesAfterInput = 2;

    // `due` is the earliest requested repaint, if any.
    Wait wait_before_next(std::optional<Clock::time_point> due, Clock::time_point now) const;

    // Whether to draw a frame now, after a wait in which `input_seen` tells
    // whether input arrived. Counts the frames still owed.
    bool frame_now(bool input_seen, std::optional<Clock::time_point> due, Clock::time_point now);

    int frames_owed() const { return frames_owed_; }

  private:
    int frames_owed_ = kFramesAfterInput;
};

}  // namespace corvane
