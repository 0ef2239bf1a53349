#pragma once
// The HTTP client behind Net: each request runs on a "NetThread<n>" of the client's
// pool over the transport, and its outcome reaches the request's listener there.

#include "engine/backend_ios/core/Net.h"

#include <atomic>
#include <climits>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace ruv::backend {

// A pool of daemon threads named prefix + sequence number. Unbounded (maxThreads
// INT_MAX): every task goes straight to an idle thread or a new one. Bounded: at
// most maxThreads threads and a FIFO queue. Idle threads end after idleMillis.
class NetThreadPool {
public:
    class Task : public Object {
    public:
        explicit Task(std::function<void()> body) : body_(std::move(body)) {}
        // Cancels without interrupting: a task that has not started will not run.
        bool cancel() {
            int expected = kPending;
            return state_.compare_exchange_strong(expected, kCancelled);
        }
        bool isCancelled() const { return state_.load() == kCancelled; }

    private:
        friend class NetThreadPool;
        static constexpr int kPending = 0, kRunning = 1, kCancelled = 2;
        std::function<void()> body_;
        std::atomic<int> state_{kPending};
    };

    NetThreadPool(int32_t maxThreads, String namePrefix, int64_t idleMillis = 60000);
    ~NetThreadPool();
    Ref<Task> submit(std::function<void()> body);
    int32_t liveThreads() const;
    int32_t threadsMade() const { return counter_.load(); }

private:
    struct State;
    void work();
    std::shared_ptr<State> state_;
    std::atomic<int32_t> counter_{0};
};

class NetClientImpl {
public:
    explicit NetClientImpl(Ref<HttpTransport> transport, int32_t maxThreads = INT_MAX);
    void sendHttpRequest(const Ref<Net::HttpRequest>& request, const Ref<Net::HttpResponseListener>& listener);
    void cancelHttpRequest(const Ref<Net::HttpRequest>& request);
    // Requests sent and not yet finished, failed or cancelled.
    size_t pendingCount();
    NetThreadPool& executor() { return executor_; }

private:
    struct Pending {
        Ref<Net::HttpRequest> request;
        Ref<Net::HttpResponseListener> listener;
        Ref<NetThreadPool::Task> task;
    };
    Ref<Net::HttpResponseListener> listenerOf(const Net::HttpRequest* request);
    void removeFromTables(const Net::HttpRequest* request);

    Ref<HttpTransport> transport_;
    std::mutex lock_;
    std::unordered_map<const Net::HttpRequest*, Pending> pending_;
    // Last, so that it goes first: its destructor waits for running tasks, which use
    // the members above.
    NetThreadPool executor_;
};

}  // namespace ruv::backend
