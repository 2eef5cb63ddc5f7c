// Unbounded multi-producer, single-consumer channel.
//
// Threads meet only here. A Sender may be copied (each copy is one more
// producer) and moved into a thread; the single Receiver stays with its owner.
// All state lives in one shared block guarded by a mutex, held only for the
// push or pop itself, so a send never blocks for longer than that and never
// waits for the receiver. The channel is "disconnected" for the receiver once
// every Sender has been destroyed and the queue is empty; a send after the
// Receiver has been destroyed is discarded quietly.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace corvane {

namespace channel_detail {
template <class T>
struct Shared {
    std::mutex mutex;
    std::deque<T> queue;
    std::size_t senders = 1;
    bool receiver_alive = true;
};
}  // namespace channel_detail

enum class RecvStatus { Message, Empty, Disconnected };

template <class T>
struct TryRecv {
    RecvStatus status;
    std::optional<T> value;  // present exactly when status is Message
};

template <class T>
class Sender {
  public:
    explicit Sender(std::shared_ptr<channel_detail::Shared<T>> shared)
        : shared_(std::move(shared)) {}
    Sender(const Sender& other) : shared_(other.shared_) {
        if (shared_) {
            std::lock_guard lock(shared_->mutex);
            ++shared_->senders;
        }
    }
    Sender(Sender&& other) noexcept = default;
    Sender& operator=(const Sender&) = delete;
    Sender& operator=(Sender&& other) noexcept {
        if (this != &other) {
            release();
            shared_ = std::move(other.shared_);
        }
        return *this;
    }
    ~Sender() { release(); }

    // Queues `value`. Returns false, dropping the value, when the receiver is gone.
    bool send(T value) const {
        if (!shared_) return false;
        std::lock_guard lock(shared_->mutex);
        if (!shared_->receiver_alive) return false;
        shared_->queue.push_back(std::move(value));
        return true;
    }

  private:
    void release() {
        if (!shared_) return;
        {
            std::lock_guard lock(shared_->mutex);
            --shared_->senders;
        }
        shared_.reset();
    }
    std::shared_ptr<channel_detail::Shared<T>> shared_;
};

template <class T>
class Receiver {
  public:
    explicit Receiver(std::shared_ptr<channel_detail::Shared<T>> shared)
        : shared_(std::move(shared)) {}
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    Receiver(Receiver&&) noexcept = default;
    Receiver& operator=(Receiver&& other) noexcept {
        if (this != &other) {
            release();
            shared_ = std::move(other.shared_);
        }
        return *this;
    }
    ~Receiver() { release(); }

    // Takes the next message without waiting. Queued messages are still
    // delivered after the last sender is gone; only then is it Disconnected.
    TryRecv<T> try_recv() {
        if (!shared_) return {RecvStatus::Disconnected, std::nullopt};
        std::lock_guard lock(shared_->mutex);
        if (!shared_->queue.empty()) {
            TryRecv<T> out{RecvStatus::Message, std::move(shared_->queue.front())};
            shared_->queue.pop_front();
            return out;
        }
        return {shared_->senders == 0 ? RecvStatus::Disconnected : RecvStatus::Empty, std::nullopt};
    }

  private:
    void release() {
        if (!shared_) return;
        std::deque<T> dropped;
        {
            std::lock_guard lock(shared_->mutex);
            shared_->receiver_alive = false;
            dropped.swap(shared_->queue);
        }
        shared_.reset();
    }
    std::shared_ptr<channel_detail::Shared<T>> shared_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
    auto shared = std::make_shared<channel_detail::Shared<T>>();
    return {Sender<T>(shared), Receiver<T>(shared)};
}

}  // namespace corvane
