#pragma once
// Runs tasks on a fixed number of daemon threads, made on demand and kept until
// dispose(); results are polled from the main thread. Tasks start in submission order.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace ruv::data {

template <class T>
class AsyncTask : public Object {
public:
    virtual T call() = 0;
};

// The handle of one submitted task; complete when submit returns it and may be handed
// to any thread.
template <class T>
class AsyncResult {
public:
    explicit AsyncResult(std::shared_future<T> future) : future_(std::move(future)) {}
    // True once the task has finished, normally or by failing.
    bool isDone() const { return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // Waits for the task; its failure comes back as a RuvRuntimeException caused by it.
    T get() const {
        try {
            return future_.get();
        } catch (...) {
            throw RuvRuntimeException(String(), std::current_exception());
        }
    }

private:
    std::shared_future<T> future_;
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
        auto promise = std::make_shared<std::promise<T>>();
        std::shared_future<T> future = promise->get_future().share();
        enqueue([promise, body = std::move(body)]() {
            try {
                if constexpr (std::is_void_v<T>) {
                    body();
                    promise->set_value();
                } else {
                    promise->set_value(body());
                }
            } catch (...) {
                promise->set_exception(std::current_exception());
            }
        });
        return AsyncResult<T>(std::move(future));
    }

    // Stops taking tasks, lets the queued and running ones finish and waits for them.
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
