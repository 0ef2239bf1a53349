/*
 * Runs HTTP requests on worker threads and reports their outcome to a listener. sendHttpRequest
 * builds a transport request on the caller's thread, opens the connection, enters the request in
 * pending_ and submits a task; the task writes the body, connects, and hands the listener a
 * response that is emptied once the callback returns. pending_ links sending, running and
 * cancelling: a task that no longer finds its listener there delivers no response. Listener
 * callbacks run with neither the client's nor the pool's lock held, so they may call back into the
 * client. Where both locks are needed, the client's is taken first.
 */
#include "engine/backend_ios/core/NetClientImpl.h"

#include "engine/data/StreamUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Thread.h"
#include "engine/utils/lang/Throwable.h"

#include <chrono>

namespace ruv::backend {

// --- the pool ---

struct NetThreadPool::State {
    // Guards the queue, the counters and closed. maxThreads, idleMillis and prefix are set before
    // any thread exists and do not change, so submit reads the prefix without it.
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Ref<Task>> queue;
    int32_t maxThreads;
    // Signalled when running falls to 0; the pool's destructor waits on it.
    std::condition_variable finished;
    // Raised by submit before the thread exists, so two submits at once cannot both take the last
    // place under maxThreads.
    int32_t live = 0;
    // A notified thread still counts as idle until it has the lock again, which is why submit
    // compares idle with the queue's length and not with zero.
    int32_t idle = 0;
    int32_t running = 0;
    bool closed = false;
    int64_t idleMillis;
    String prefix;
};

NetThreadPool::NetThreadPool(int32_t maxThreads, String namePrefix, int64_t idleMillis)
    : state_(std::make_shared<State>()) {
    state_->maxThreads = maxThreads;
    state_->idleMillis = idleMillis;
    state_->prefix = std::move(namePrefix);
}

namespace {
// The pool whose task the current thread runs, if any.
thread_local const void* currentPool = nullptr;
}  // namespace

NetThreadPool::~NetThreadPool() {
    // Tasks use the client that owns this pool: queued ones are dropped, and running
    // ones are waited for, except from a task of this pool itself (it would wait on
    // itself). The threads hold the state and end on their own.
    std::deque<Ref<Task>> dropped;
    std::unique_lock<std::mutex> lk(state_->lock);
    state_->closed = true;
    // dropped is declared before the lock, so the queued bodies and whatever they captured are
    // destroyed after the lock is released.
    dropped.swap(state_->queue);
    state_->wake.notify_all();
    if (currentPool != state_.get()) state_->finished.wait(lk, [this] { return state_->running == 0; });
    lk.unlock();
}

int32_t NetThreadPool::liveThreads() const {
    std::lock_guard<std::mutex> lk(state_->lock);
    return state_->live;
}

// Queues the task and decides in the same locked step whether it needs a new thread. The returned
// handle can cancel the task until a worker takes it.
Ref<NetThreadPool::Task> NetThreadPool::submit(std::function<void()> body) {
    Ref<Task> task = make<Task>(std::move(body));
    bool startThread;
    {
        std::lock_guard<std::mutex> lk(state_->lock);
        state_->queue.push_back(task);
        bool unbounded = state_->maxThreads == INT_MAX;
        // With one idle thread, the first submit sees 1 < 1 and wakes it; a second submit before
        // that thread has taken its task sees 1 < 2 and starts another. So no task waits behind a
        // running one.
        if (unbounded) startThread = state_->idle < static_cast<int32_t>(state_->queue.size());
        else startThread = state_->live < state_->maxThreads;
        if (startThread) ++state_->live;
    }
    if (startThread) {
        // The thread captures the shared state and not the pool, so it can outlive the pool
        // object.
        std::shared_ptr<State> st = state_;
        int32_t n = counter_.fetch_add(1);
        Ref<Thread> t = make<Thread>([st] {
            std::unique_lock<std::mutex> lk(st->lock);
            currentPool = st.get();
            for (;;) {
                if (st->queue.empty() && !st->closed) {
                    ++st->idle;
                    // If idleMillis pass with the queue still empty, the check below ends the
                    // thread. The predicate keeps a spurious wake from doing the same.
                    st->wake.wait_for(lk, std::chrono::milliseconds(st->idleMillis),
                                      [&] { return !st->queue.empty() || st->closed; });
                    --st->idle;
                }
                if (st->queue.empty() || st->closed) break;
                Ref<Task> next = st->queue.front();
                st->queue.pop_front();
                ++st->running;
                lk.unlock();
                // Either this exchange or the one in Task::cancel leaves kPending first, and the
                // other then fails. A cancelled task is still popped here, but its body is not
                // run.
                int expected = Task::kPending;
                if (next->state_.compare_exchange_strong(expected, Task::kRunning)) Thread::runGuarded(next->body_);
                // The caller may keep the handle, so the body is emptied to release what it
                // captured. This comes before running is lowered: the destructor must not return
                // while captures are still being destroyed.
                next->body_ = nullptr;
                next.reset();
                lk.lock();
                if (--st->running == 0) st->finished.notify_all();
            }
            --st->live;
        }, st->prefix + num::toString(n));
        t->setDaemon(true);
        t->start();
    } else {
        // If no thread is waiting, the notification is lost without harm: a busy worker looks at
        // the queue again after its current task.
        state_->wake.notify_one();
    }
    return task;
}

// --- requests ---

void Net::HttpRequest::reset() {
    httpMethod = String();
    url = String();
    headers.clear();
    timeOut = 0;
    content = String();
    contentStream = nullptr;
    contentLength = 0;
    followRedirects = true;
}

namespace {

bool sameIgnoringCase(const String& a, const char16_t* b) { return !a.isNull() && a.equalsIgnoreCase(String(b)); }

// The answer handed to the listener; emptied when the listener returns.
class HttpClientResponse final : public Object, public Net::HttpResponse {
public:
    // Asks for the response code at once and keeps it; a failure to read it becomes status -1 and
    // does not fail the request.
    HttpClientResponse(Ref<HttpTransport::Connection> connection) : connection_(std::move(connection)), status_(-1) {
        try {
            status_ = HttpStatus(connection_->getResponseCode());
        } catch (const IOException&) {
            status_ = HttpStatus(-1);
        }
    }

    // A listener may keep the object; what it reads afterwards, from any thread, is empty.
    void invalidate() {
        std::lock_guard<std::mutex> lk(lock_);
        connection_ = nullptr;
        consumed_ = true;
    }

    // Gives empty bytes when the body was already taken, cannot be opened or breaks off while
    // being read; a partial body is not returned.
    std::vector<uint8_t> getResult() override {
        Ref<data::InputStream> in = takeBody();
        if (!in) return data::StreamUtils::EMPTY_BYTES;
        std::vector<uint8_t> out;
        try {
            out = data::StreamUtils::copyStreamToByteArray(*in, estimate());
        } catch (const IOException&) {
            out = data::StreamUtils::EMPTY_BYTES;
        }
        data::StreamUtils::closeQuietly(in);
        return out;
    }

    String getResultAsString() override {
        Ref<data::InputStream> in = takeBody();
        if (!in) return String(u"");
        String out(u"");
        try {
            out = data::StreamUtils::copyStreamToString(*in, estimate(), String(u"UTF-8"));
        } catch (const IOException&) {
            out = String(u"");
        }
        data::StreamUtils::closeQuietly(in);
        return out;
    }

    Ref<data::InputStream> getResultAsStream() override { return takeBody(); }
    // Set in the constructor and not changed by invalidate, so it needs no lock and still answers
    // afterwards.
    HttpStatus getStatus() override { return status_; }
    String getHeader(const String& name) override {
        Ref<HttpTransport::Connection> c = current();
        return c ? c->getHeaderField(name) : String();
    }
    std::map<String, std::vector<String>> getHeaders() override {
        Ref<HttpTransport::Connection> c = current();
        return c ? c->getHeaderFields() : std::map<String, std::vector<String>>();
    }

private:
    // Returns a counted reference, so the connection outlives a concurrent invalidate for as long
    // as the caller uses it.
    Ref<HttpTransport::Connection> current() {
        std::lock_guard<std::mutex> lk(lock_);
        return connection_;
    }
    // A size hint for the copy. A length of 3000000000 does not fit 32 bits and becomes -1, the
    // same value as for a missing connection.
    int32_t estimate() {
        Ref<HttpTransport::Connection> c = current();
        int64_t n = c ? c->getContentLength() : -1;
        return n > INT32_MAX ? -1 : static_cast<int32_t>(n);
    }
    // The body can be taken once.
    Ref<data::InputStream> takeBody() {
        Ref<HttpTransport::Connection> c;
        {
            std::lock_guard<std::mutex> lk(lock_);
            if (consumed_ || !connection_) return nullptr;
            // Marked before the stream is opened, so a failed attempt uses up the body too.
            consumed_ = true;
            c = connection_;
        }
        try {
            return c->getInputStream();
        } catch (const IOException&) {
            return nullptr;
        }
    }

    std::mutex lock_;
    Ref<HttpTransport::Connection> connection_;
    HttpStatus status_;
    bool consumed_ = false;
};

}  // namespace

NetClientImpl::NetClientImpl(Ref<HttpTransport> transport, int32_t maxThreads)
    : transport_(std::move(transport)), executor_(maxThreads, String(u"NetThread")) {}

// Null means the request has finished, failed or been cancelled. The listener is returned as a
// counted reference, so it can be called without the lock.
Ref<Net::HttpResponseListener> NetClientImpl::listenerOf(const Net::HttpRequest* request) {
    std::lock_guard<std::mutex> lk(lock_);
    auto it = pending_.find(request);
    return it == pending_.end() ? nullptr : it->second.listener;
}

void NetClientImpl::removeFromTables(const Net::HttpRequest* request) {
    // Outlives the lock below, so references dropped with the entry, perhaps the last ones, run
    // their destructors unlocked.
    Pending gone;
    {
        std::lock_guard<std::mutex> lk(lock_);
        auto it = pending_.find(request);
        if (it == pending_.end()) return;
        gone = std::move(it->second);
        pending_.erase(it);
    }
}

size_t NetClientImpl::pendingCount() {
    std::lock_guard<std::mutex> lk(lock_);
    return pending_.size();
}

void NetClientImpl::sendHttpRequest(const Ref<Net::HttpRequest>& request,
                                    const Ref<Net::HttpResponseListener>& listener) {
    requireNonNull(request, u"request");
    requireNonNull(listener, u"listener");
    if (request->getUrl().isNull()) {
        listener->failed(std::make_exception_ptr(RuvRuntimeException(u"can't process a HTTP request without URL set")));
        return;
    }
    const Net::HttpRequest* key = request.get();
    try {
        const String& method = request->getMethod();
        if (method.isNull()) throw ArgumentError(u"HTTP request without a method");
        // Only these three methods send a body; the comparison ignores case, so "post" counts as
        // well.
        bool doOutput = sameIgnoringCase(method, u"POST") || sameIgnoringCase(method, u"PUT") ||
                        sameIgnoringCase(method, u"PATCH");
        bool doInput = !sameIgnoringCase(method, u"HEAD");
        HttpTransport::Request tr;
        tr.method = method;
        // For GET and HEAD, non-empty content becomes the query: content "a=1" adds "?a=1" to the
        // URL.
        const String& content = request->getContent();
        // The query is appended as it is: callers encode it and know their URL.
        if ((sameIgnoringCase(method, u"GET") || sameIgnoringCase(method, u"HEAD")) && !content.isEmpty())
            tr.url = request->getUrl() + u"?" + content;
        else
            tr.url = request->getUrl();
        tr.doOutput = doOutput;
        tr.doInput = doInput;
        tr.followRedirects = request->getFollowRedirects();
        for (auto& h : request->getHeaders()) tr.headers.emplace_back(h.first, h.second);
        tr.connectTimeout = request->getTimeOut();
        tr.readTimeout = request->getTimeOut();
        // Opened before the request is registered: if this throws, the table has no entry yet and
        // the handler below only reports the failure.
        Ref<HttpTransport::Connection> connection = transport_->open(tr);
        {
            std::lock_guard<std::mutex> lk(lock_);
            pending_[key] = Pending{request, listener, nullptr};
        }
        auto body = [this, request, connection, doOutput, listener]() {
            const Net::HttpRequest* k = request.get();
            try {
                if (doOutput) {
                    // String content wins over a content stream when both are set.
                    if (!request->getContent().isNull()) {
                        Ref<data::OutputStream> out = connection->getOutputStream();
                        std::string utf8 = request->getContent().toUtf8();
                        // On a write error the quiet close keeps the first exception as the one
                        // reported. After a good write the plain close may throw, and that fails
                        // the request.
                        try {
                            out->write(reinterpret_cast<const uint8_t*>(utf8.data()), 0, static_cast<int32_t>(utf8.size()));
                        } catch (...) {
                            data::StreamUtils::closeQuietly(out);
                            throw;
                        }
                        out->close();
                    } else if (request->getContentStream()) {
                        Ref<data::OutputStream> out = connection->getOutputStream();
                        try {
                            data::StreamUtils::copyStream(*request->getContentStream(), *out);
                        } catch (...) {
                            data::StreamUtils::closeQuietly(out);
                            throw;
                        }
                        out->close();
                    }
                }
                connection->connect();
                Ref<HttpClientResponse> response = make<HttpClientResponse>(connection);
                try {
                    // Looked up again and not taken from the capture, so a request cancelled
                    // meanwhile gets no response.
                    Ref<Net::HttpResponseListener> current = listenerOf(k);
                    if (current) current->handleHttpResponse(*response);
                    response->invalidate();
                    removeFromTables(k);
                } catch (...) {
                    // An exception from the listener's own handler also ends here and is then
                    // passed to its failed callback.
                    response->invalidate();
                    throw;
                }
                connection->disconnect();
            } catch (...) {
                std::exception_ptr error = std::current_exception();
                connection->disconnect();
                try {
                    listener->failed(error);
                } catch (...) {
                    // Dropped with the task, after unregistering.
                }
                removeFromTables(k);
            }
        };
        {
            // Under the lock, so the task cannot unregister before its handle is in the table.
            std::lock_guard<std::mutex> lk(lock_);
            Ref<NetThreadPool::Task> task = executor_.submit(body);
            // A cancel may have removed the entry since it was added, so it is looked up again.
            auto it = pending_.find(key);
            if (it != pending_.end()) it->second.task = task;
        }
    } catch (...) {
        // Runs on the caller's thread. If failed itself throws, the entry is removed first and
        // that exception goes on to the caller.
        std::exception_ptr error = std::current_exception();
        try {
            listener->failed(error);
        } catch (...) {
            removeFromTables(key);
            throw;
        }
        removeFromTables(key);
    }
}

// Does nothing for a request that is not pending. The listener hears of it first, on the calling
// thread; then the task is cancelled and the entry removed.
void NetClientImpl::cancelHttpRequest(const Ref<Net::HttpRequest>& request) {
    Ref<Net::HttpResponseListener> listener = listenerOf(request.get());
    if (!listener) return;
    listener->cancelled();
    Ref<NetThreadPool::Task> task;
    {
        std::lock_guard<std::mutex> lk(lock_);
        auto it = pending_.find(request.get());
        if (it != pending_.end()) task = it->second.task;
    }
    // Stops only a task that has not started. A running one goes on, but finds no listener if it
    // looks after the removal below.
    if (task) task->cancel();
    removeFromTables(request.get());
}

}  // namespace ruv::backend
