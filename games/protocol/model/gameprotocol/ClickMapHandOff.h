#pragma once
// Hands the click map from the main thread, which loads it, to the loader thread, which
// writes round 1 and waits for it. A done flag makes the wait a predicate (a spurious
// wake-up never proceeds without a map), the wait has a time limit, and a failed load is
// handed over as its exception so the waiting load fails instead of hanging.

#include "engine/utils/lang/Throwable.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>

namespace velmoria::games::protocol {

template <class T>
class ClickMapHandOff {
public:
    // The loaded map; later hand-overs are ignored.
    void deliver(T value) {
        {
            std::lock_guard lock(mutex_);
            if (done_) return;
            value_ = std::move(value);
            done_ = true;
        }
        changed_.notify_all();
    }
    // The load failed: the waiter gets this exception.
    void fail(std::exception_ptr failure) {
        {
            std::lock_guard lock(mutex_);
            if (done_) return;
            failure_ = failure;
            done_ = true;
        }
        changed_.notify_all();
    }
    // The main thread's task asks first: false once the waiter gave up, so a task that
    // comes up after the limit loads nothing.
    bool begin() {
        std::lock_guard lock(mutex_);
        return !abandoned_;
    }
    // The map, or the load's exception; StateError when nothing came within the limit
    // (a task that has not begun by then never does).
    T await(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_until(lock, std::chrono::steady_clock::now() + limit, [this] { return done_; })) {
            abandoned_ = true;
            throw ruv::StateError(u"The click map was not loaded in time");
        }
        if (failure_) std::rethrow_exception(failure_);
        return *value_;
    }
    bool isDone() const {
        std::lock_guard lock(mutex_);
        return done_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    bool abandoned_ = false;
    std::optional<T> value_;
    std::exception_ptr failure_;
};

}  // namespace velmoria::games::protocol
