// One-shot workers: a job on its own thread that sends one result and asks
// the window for a frame to show it.
//
//   state.update_rx = start_worker(ui.repaint, [url] { return check_for_update(url); });
//   ...each frame: if (state.update_rx) { auto r = state.update_rx->try_recv(); ... }
//
// The thread is detached: closing the window never waits for it, and it ends
// with the process. Temporary files it makes are removed on the way out
// anyway (platform/temp_file.h). The job gets nothing of the window; it must
// own or copy everything it reads.
#pragma once

#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/channel.h"
#include "platform/repaint.h"

namespace corvane {

// Runs `job` on a new detached thread, sends its result over `sender` and
// then, with the sender already dropped, asks `repaint` for a frame: the frame
// that wakes finds the result and the closed channel together. A send to a
// receiver that is gone is ignored. A job that throws ends without a result,
// as does a thread the system refuses to start: either way the receiver finds
// the channel closed. Returns false when the thread could not be started.
template <class T, class Job>
bool run_worker(Sender<T> sender, RepaintHandle repaint, Job job) {
    try {
        std::thread([sender = std::move(sender), repaint = std::move(repaint),
                     job = std::move(job)]() mutable {
            {
                Sender<T> out = std::move(sender);
                try {
                    out.send(job());
                } catch (...) {
                    // Nothing to report it to but the closed channel.
                }
            }
            repaint.request_repaint();
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

// Makes the channel, starts `job` as run_worker does and returns the
// receiving end, which the caller keeps and polls with try_recv.
template <class Job>
Receiver<std::invoke_result_t<Job&>> start_worker(RepaintHandle repaint, Job job) {
    using T = std::invoke_result_t<Job&>;
    auto [sender, receiver] = make_channel<T>();
    run_worker<T>(std::move(sender), std::move(repaint), std::move(job));
    return std::move(receiver);
}

}  // namespace corvane
