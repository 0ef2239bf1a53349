#pragma once
// Runs tasks on a fixed number of daemon threads, made on demand and kept until
// dispose(); results are polled from the main thread. Tasks start in submission order.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Thread.h"
#include "engine/utils/lang/Throwable.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

namespace ruv::data {

template <class T>
class AsyncTask : public Object {
public:
    virtual T call() = 0;
};

namespace detail {
// What one submitted task leaves behind: its value or its failure.
template <class T>
struct AsyncState {
    std::mutex lock;
    std::condition_variable_any finished;
    std::atomic<bool> done{false};
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;  // under lock
    std::exception_ptr error;                                              // under lock
};
}  // namespace detail

// The handle of one submitted task; complete when submit returns it and may be handed
// to any thread.
template <class T>
class AsyncResult {
public:
    explicit AsyncResult(std::shared_ptr<detail::AsyncState<T>> state) : state_(std::move(state)) {}
    // True once the task has finished, normally or by failing.
    bool isDone() const { return state_->done.load(std::memory_order_acquire); }
    // Waits for the task; its failure comes back as a RuvRuntimeException caused by it.
    // An interrupt() of the waiting thread makes it return none (a value-initialised T).
    T get() const {
        std::unique_lock<std::mutex> l(state_->lock);
        try {
            Thread::wait(state_->finished, l, [this] { return state_->done.load(std::memory_order_relaxed); });
        } catch (const InterruptedError&) {
            if constexpr (std::is_void_v<T>)
                return;
            else
                return T();
        }
        if (state_->error) throw RuvRuntimeException(String(), state_->error);
        if constexpr (!std::is_void_v<T>) return *state_->value;
    }
    // Waits at most millis for the task to finish; true once it has. Pollers wait here
    // instead of spinning: the task's end wakes them at once. An interrupt() of the
    // waiting thread ends the wait early.
    bool waitFor(int64_t millis) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
        std::unique_lock<std::mutex> l(state_->lock);
        try {
            while (!isDone()) {
                const auto left =
                    std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
                if (left <= 0) break;
                Thread::waitFor(state_->finished, l, left);
            }
        } catch (const InterruptedError&) {
        }
        return isDone();
    }

private:
    std::shared_ptr<detail::AsyncState<T>> state_;
};

class AsyncExecutor : public Object, public backend::Disposable {
public:
    explicit AsyncExecutor(int32_t maxConcurrent, const String& name = String(u"AsynchExecutor-Thread"));
    ~AsyncExecutor() override;

    template <class T>
    AsyncResult<T> submit(const Ref<AsyncTask<T>>& task) {
        requireNonNull(task, u"task");
        return submit<T>([task]() { return task->call(); });
    }
    template <class T>
    AsyncResult<T> submit(std::function<T()> body) {
        auto state = std::make_shared<detail::AsyncState<T>>();
        enqueue([state, body = std::move(body)]() {
            std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
            std::exception_ptr error;
            try {
                if constexpr (std::is_void_v<T>) {
                    body();
                    value.emplace(true);
                } else {
                    value.emplace(body());
                }
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard<std::mutex> l(state->lock);
            state->value = std::move(value);
            state->error = error;
            state->done.store(true, std::memory_order_release);
            state->finished.notify_all();
        });
        return AsyncResult<T>(std::move(state));
    }

    // Stops taking tasks, lets the queued and running ones finish and waits for them
    // (a task disposing its own executor waits for the other threads only).
    // RuvRuntimeException "Couldn't shutdown loading thread" when the waiting thread is
    // interrupted; the tasks still finish.
    void dispose() override;

    struct Pool;

private:
    // RuvRuntimeException after dispose.
    void enqueue(std::function<void()> job);
    std::shared_ptr<Pool> pool_;
};

// Gives up the rest of the calling thread's time slice (pollers spin with it).
struct ThreadUtils {
    static void yield() { std::this_thread::yield(); }
};

}  // namespace ruv::data
