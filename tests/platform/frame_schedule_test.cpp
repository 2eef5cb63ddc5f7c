// The window loop's decisions: when to draw and how to wait in between.
#include "platform/frame_schedule.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using Kind = FrameSchedule::Wait::Kind;
using Clock = FrameSchedule::Clock;

const Clock::time_point t0 = Clock::time_point() + 1h;

// Runs the loop without input until it would sleep; returns the frames drawn.
int frames_until_idle(FrameSchedule& s, Clock::time_point now) {
    int frames = 0;
    while (s.wait_before_next(std::nullopt, now).kind == Kind::Poll) {
        if (s.frame_now(false, std::nullopt, now)) ++frames;
    }
    return frames;
}

TEST(FrameSchedule, StartsWithTheOwedFramesThenSleepsUntilInput) {
    FrameSchedule s;
    EXPECT_EQ(frames_until_idle(s, t0), FrameSchedule::kFramesAfterInput);
    EXPECT_EQ(s.wait_before_next(std::nullopt, t0).kind, Kind::Forever);
    // A wake-up with nothing to do (an empty event) draws nothing.
    EXPECT_FALSE(s.frame_now(false, std::nullopt, t0));
    EXPECT_EQ(s.wait_before_next(std::nullopt, t0).kind, Kind::Forever);
}

TEST(FrameSchedule, InputDrawsAtOnceAndTwoFramesMore) {
    FrameSchedule s;
    frames_until_idle(s, t0);
    EXPECT_TRUE(s.frame_now(true, std::nullopt, t0));
    EXPECT_EQ(frames_until_idle(s, t0), 2);
    EXPECT_EQ(s.wait_before_next(std::nullopt, t0).kind, Kind::Forever);

    // Input during the owed frames starts the count again.
    EXPECT_TRUE(s.frame_now(true, std::nullopt, t0));
    EXPECT_TRUE(s.frame_now(false, std::nullopt, t0));
    EXPECT_TRUE(s.frame_now(true, std::nullopt, t0));
    EXPECT_EQ(frames_until_idle(s, t0), 2);
}

TEST(FrameSchedule, ARequestedRepaintIsWaitedForAndDrawnWhenDue) {
    FrameSchedule s;
    frames_until_idle(s, t0);
    const auto due = t0 + 100ms;
    auto wait = s.wait_before_next(due, t0);
    EXPECT_EQ(wait.kind, Kind::Until);
    EXPECT_EQ(wait.until, due);
    // Woken early by an empty event: not yet.
    EXPECT_FALSE(s.frame_now(false, due, t0 + 50ms));
    // At the due time: one frame, and no further frames are owed for it.
    EXPECT_TRUE(s.frame_now(false, due, due));
    EXPECT_EQ(s.frames_owed(), 0);
    // Overdue when the loop comes to wait: it does not sleep.
    EXPECT_EQ(s.wait_before_next(due, due + 1ms).kind, Kind::Poll);
}

TEST(FrameSchedule, OwedFramesPollEvenWithARepaintLater) {
    FrameSchedule s;
    EXPECT_EQ(s.wait_before_next(t0 + 1s, t0).kind, Kind::Poll);
    EXPECT_TRUE(s.frame_now(false, t0 + 1s, t0));
}

}  // namespace
}  // namespace corvane
