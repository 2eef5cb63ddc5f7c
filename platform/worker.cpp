#include "platform/worker.h"

#include <condition_variable>
#include <mutex>

namespace corvane {
namespace {

// A plain pointer to the token of the innermost StopScope: a thread-local
// with a destructor (a token holds a shared state) can fault at thread exit
// in a statically linked Windows program, so the token itself lives in the
// scope, on the thread's stack.
thread_local const std::stop_token* t_stop = nullptr;

}  // namespace

struct Worker::State {
    std::stop_source stop;
    std::mutex mutex;
    std::condition_variable ended_cv;
    bool ended = false;
};

bool stop_requested() { return t_stop && t_stop->stop_requested(); }

StopScope::StopScope(std::stop_token token) : token_(std::move(token)), previous_(t_stop) {
    t_stop = &token_;
}

StopScope::~StopScope() { t_stop = previous_; }

std::shared_ptr<Worker::State> Worker::new_state() { return std::make_shared<State>(); }

void Worker::run(State& state, const std::function<void()>& job) {
    {
        StopScope scope(state.stop.get_token());
        try {
            job();
        } catch (...) {
            // A job reports through its own channel; an exception has no one
            // to go to and ends the job like a return.
        }
    }
    std::lock_guard lock(state.mutex);
    state.ended = true;
    state.ended_cv.notify_all();
}

Worker& Worker::operator=(Worker&& other) noexcept {
    if (this != &other) {
        Worker old(std::move(*this));
        state_ = std::move(other.state_);
        thread_ = std::move(other.thread_);
    }
    return *this;
}

Worker::~Worker() {
    if (thread_.joinable()) thread_.detach();
}

void Worker::request_stop() {
    if (state_) state_->stop.request_stop();
}

bool Worker::stop_and_wait(std::chrono::milliseconds limit) {
    if (!state_) return true;
    request_stop();
    bool ended = false;
    {
        std::unique_lock lock(state_->mutex);
        ended = state_->ended_cv.wait_for(lock, limit, [&] { return state_->ended; });
    }
    // An ended job's thread has only its return left: the join is short.
    if (thread_.joinable()) {
        if (ended)
            thread_.join();
        else
            thread_.detach();
    }
    state_.reset();
    return ended;
}

bool Worker::running() const {
    if (!state_) return false;
    std::lock_guard lock(state_->mutex);
    return !state_->ended;
}

}  // namespace corvane
