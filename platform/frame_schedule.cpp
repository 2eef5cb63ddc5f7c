/*
 * Decides how the window loop waits and whether it draws, through the frames_owed_ count that
 * frame_now sets and spends and wait_before_next reads.
 */
#include "platform/frame_schedule.h"

namespace corvane {

FrameSchedule::Wait FrameSchedule::wait_before_next(std::optional<Clock::time_point> due,
                                                    Clock::time_point now) const {
    // Owed frames come before any due time, so the loop polls instead of sleeping.
    if (frames_owed_ > 0) return {Wait::Kind::Poll, {}};
    if (!due) return {Wait::Kind::Forever, {}};
    if (*due <= now) return {Wait::Kind::Poll, {}};
    return {Wait::Kind::Until, *due};
}

bool FrameSchedule::frame_now(bool input_seen, std::optional<Clock::time_point> due,
                              Clock::time_point now) {
    const bool due_now = due && *due <= now;
    if (!input_seen && !due_now && frames_owed_ == 0) return false;
    // Input refills the count instead of spending it: input then two quiet calls draws three
    // frames, the count going 2, 1, 0.
    if (input_seen)
        frames_owed_ = kFramesAfterInput;
    else if (frames_owed_ > 0)
        --frames_owed_;
    return true;
}

}  // namespace corvane
