// Work off the GUI thread: a job on a thread of its own that can be asked to
// stop and can be waited for, within a bound.
//
//   auto started = start_channel_worker<ScanMessage>([root](ScanSender tx) { ... });
//   ...each frame: started->receiver.try_recv() ...
//   ...on close: started->worker.stop_and_wait(300ms);  // then remove what it left
//
// A stop is a request, never a kill: the job sees it through stop_requested()
// at the points where it can end cleanly (between chunks of a copy, in a
// query's progress handler, between profiles) and unwinds from there, closing
// what it opened. A worker that is let go (destroyed, or its wait ran out)
// is not stopped by that: it keeps running on its own until its job ends or the process does;
// temporary files it still holds then are removed on the way out anyway (platform/temp_file.h). The
// job gets nothing of the window; it must own or copy everything it reads.
#pragma once

#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/channel.h"

namespace corvane {

// True when the job running on the calling thread has been asked to stop;
// false on a thread that runs no job (such as the GUI thread). Cheap enough
// to call for every chunk or every few thousand query steps.
bool stop_requested();

// Makes `token` the calling thread's stop request until the scope ends (the
// previous one then comes back). Worker threads run their job in one; tests
// use it to run a job's steps on their own thread.
class StopScope {
  public:
    explicit StopScope(std::stop_token token);
    ~StopScope();
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

  private:
    std::stop_token token_;
    const std::stop_token* previous_;
};

// One job on its own thread. Moving hands the thread over; a Worker that is
// destroyed, or assigned over, lets the thread go without stopping or
// waiting for it (a one-shot job that the window no longer waits for runs
// to its end). An empty Worker (default-made, moved
// from, or waited for to the end) has no thread and ignores every request.
class Worker {
  public:
    struct State;

    Worker() = default;
    Worker(Worker&&) noexcept = default;
    Worker& operator=(Worker&& other) noexcept;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker();

    // Runs `job` (called with no arguments) on a new thread. Fails with the
    // system's reason when no thread can be started; `job` has then not run.
    // A job that throws ends as if it had returned.
    template <class Job>
    static std::expected<Worker, std::string> start(Job job);

    // Asks the job to stop; returns at once.
    void request_stop();

    // Asks the job to stop and waits up to `limit` for it to end. True when
    // it has ended (or there was none): the thread is joined and this Worker
    // is empty. False when it is still running: the thread is let go and
    // this Worker is empty all the same.
    bool stop_and_wait(std::chrono::milliseconds limit);

    // True while the job has not ended.
    bool running() const;

  private:
    static std::shared_ptr<State> new_state();
    // The thread's body: runs `job` in the state's stop scope, then marks
    // the state ended.
    static void run(State& state, const std::function<void()>& job);

    std::shared_ptr<State> state_;
    std::thread thread_;
};

template <class Job>
std::expected<Worker, std::string> Worker::start(Job job) {
    Worker worker;
    worker.state_ = new_state();
    try {
        worker.thread_ = std::thread([state = worker.state_, job = std::move(job)]() mutable {
            run(*state, [&] { job(); });
        });
    } catch (const std::system_error& e) {
        return std::unexpected(std::string(e.what()));
    }
    return worker;
}

// A worker with a channel to the window: `body` gets the sending end (moved
// into the thread) and reports through it; the caller keeps the receiving
// end and polls it with try_recv. The channel closes from the worker's side
// when `body` returns (or throws).
template <class T>
struct ChannelWorker {
    Worker worker;
    Receiver<T> receiver;
};

// Makes the channel and starts `body(Sender<T>)` on a Worker. Fails with the
// system's reason when no thread can be started; the sender is then gone, so
// nothing can ever arrive on that channel.
template <class T, class Body>
std::expected<ChannelWorker<T>, std::string> start_channel_worker(Body body) {
    auto [sender, receiver] = make_channel<T>();
    auto started = Worker::start([sender = std::move(sender), body = std::move(body)]() mutable {
        body(std::move(sender));
    });
    if (!started) return std::unexpected(std::move(started.error()));
    return ChannelWorker<T>{std::move(*started), std::move(receiver)};
}

}  // namespace corvane
