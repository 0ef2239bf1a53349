/*
 * Implements two layers of the connection stack: one hands sends to an executor, the other deletes
 * an event from the disk buffer once its send is settled and retries stored events from a
 * scheduled flusher. BufferWriter, made by the second layer, stores an event before passing it on.
 * Closing runs from the outside in, so queued sends finish or are dropped before the transport
 * closes. Both layers can register an exit hook, and a shared flag tells that hook whether it
 * still has work to do.
 */
#include "app/reporting/connection/AsyncConnection.h"

#include "app/reporting/environment/BeaconEnvironment.h"
#include "app/reporting/util/ReportLog.h"

namespace velmoria::reporting {

namespace {
const char* ASYNC = "AsyncConnection";
const char* BUFFERED = "BufferedConnection";

// The close sequence shared by both connections: wait (without limit in steps, or
// up to the time-out), then force.
void awaitOrForce(const char* tag, const std::function<bool(int64_t)>& await, const std::function<int32_t()>& forceNow,
                  int64_t timeout, int64_t step, const std::string& stillWaiting, const std::string& droppedText) {
    // With -1 the wait never gives up, and step only sets how often the debug line appears. With
    // 1000 there is a single wait of that length; if it fails, forceNow() returns the number of
    // dropped tasks for the log.
    if (timeout == -1) {
        while (!await(step)) ReportLog::debug(tag, stillWaiting);
    } else if (!await(timeout)) {
        ReportLog::warn(tag, "Graceful shutdown took too much time, forcing the shutdown.");
        int32_t dropped = forceNow();
        ReportLog::warn(tag, std::to_string(dropped) + droppedText);
    }
    ReportLog::debug(tag, "Shutdown finished.");
}
}  // namespace

AsyncConnection::AsyncConnection(ConnectionPtr actualConnection, std::shared_ptr<ExecutorService> executor,
                                 bool gracefulShutdown, int64_t shutdownTimeout, std::function<void()> cancel)
    : actualConnection_(std::move(actualConnection)),
      executor_(executor ? std::move(executor) : std::make_shared<ExecutorService>(1, -1, ExecutorService::Overflow::DiscardOld)),
      gracefulShutdown_(gracefulShutdown), shutdownTimeout_(shutdownTimeout) {
    if (cancel) executor_->setInterruptHook(std::move(cancel));
    // Runs at most once: close() clears the flag first. The destructor removes the hook.
    auto enabled = hookEnabled_;
    hook_ = std::make_shared<std::function<void()>>([this, enabled] {
        // The flag is held by its own shared pointer, so it can be tested without touching this;
        // members are used only if the flag was still set.
        if (!enabled->exchange(false)) return;
        ManagedThreadScope managed;
        try {
            doClose();
        } catch (...) {
            ReportLog::error(ASYNC, "An exception occurred while closing the connection.", std::current_exception());
        }
    });
    if (gracefulShutdown_) ExitHooks::add(hook_);
}

AsyncConnection::~AsyncConnection() {
    if (gracefulShutdown_ && hookEnabled_->exchange(false)) ExitHooks::safelyRemove(hook_);
}

void AsyncConnection::send(const EventPtr& event) {
    if (closed_.load()) return;
    // The task holds its own reference to the inner connection and does not capture this, so a
    // queued send does not depend on the AsyncConnection still existing.
    ConnectionPtr actual = actualConnection_;
    executor_->execute([actual, event] {
        ManagedThreadScope managed;
        sendLoggingFailures(*actual, event, ASYNC);
    });
}

void AsyncConnection::close() {
    if (gracefulShutdown_) ExitHooks::safelyRemove(hook_);
    if (!hookEnabled_->exchange(false) && gracefulShutdown_ && closed_.load()) return;
    doClose();
}

void AsyncConnection::doClose() {
    ReportLog::debug(ASYNC, "Gracefully shutting down Beacon async threads.");
    closed_.store(true);
    executor_->shutdown();
    auto executor = executor_;
    awaitOrForce(ASYNC, [executor](int64_t ms) { return executor->awaitTermination(ms); },
                 [executor] { return executor->shutdownNow(); }, shutdownTimeout_, waitStep_,
                 "Still waiting on async executor to terminate.", " tasks failed to execute before shutdown.");
    // The inner connection closes last because the tasks drained above still send through it.
    actualConnection_->close();
}

BufferedConnection::BufferedConnection(ConnectionPtr actualConnection, std::shared_ptr<Buffer> buffer, int64_t flushtime,
                                       bool gracefulShutdown, int64_t shutdownTimeout)
    : actualConnection_(std::move(actualConnection)), buffer_(std::move(buffer)), gracefulShutdown_(gracefulShutdown),
      shutdownTimeout_(shutdownTimeout) {
    auto enabled = hookEnabled_;
    hook_ = std::make_shared<std::function<void()>>([this, enabled] {
        if (!enabled->load()) return;
        ManagedThreadScope managed;
        try {
            close();
        } catch (...) {
            ReportLog::error(BUFFERED, "An exception occurred while closing the connection.", std::current_exception());
        }
    });
    if (gracefulShutdown_) ExitHooks::add(hook_);
    // Started last, because the scheduler calls flush() on this object and that needs the other
    // members to be set.
    scheduler_ = std::make_unique<FixedDelayScheduler>(
        [this, flushtime] { flush(flushtime); }, flushtime, flushtime);
}

BufferedConnection::~BufferedConnection() {
    if (gracefulShutdown_ && hookEnabled_->exchange(false)) ExitHooks::safelyRemove(hook_);
    closed_.store(true);
    scheduler_->shutdown();
    // The flusher uses a bare this, so destruction waits for it: up to 2000 ms with a time-out of
    // 1000, or up to 60000 ms when the time-out is negative.
    scheduler_->awaitTermination(shutdownTimeout_ < 0 ? 60000 : shutdownTimeout_ + 1000);
}

// The stored copy is deleted after a successful send, or after a failure that would only repeat,
// such as an event that cannot be serialized. After other failures it stays for flush(). A failure
// is passed on to the caller in both cases.
void BufferedConnection::send(const EventPtr& event) {
    try {
        actualConnection_->send(event);
    } catch (const ConnectionException& e) {
        bool notSerializable = false;
        if (e.getCause()) {
            try {
                // The type of a stored exception can be tested by rethrowing it; the empty
                // catch-all leaves notSerializable false for other causes.
                std::rethrow_exception(e.getCause());
            } catch (const NotSerializableError&) {
                notSerializable = true;
            } catch (...) {
            }
        }
        // Only a refusal is final; a timeout, 408, 429 or 5xx may succeed later.
        if (notSerializable || e.isRefusal()) buffer_->discard(*event);
        throw;
    }
    buffer_->discard(*event);
}

// minAgeMillis leaves young events alone, since their first send may still be waiting in the
// executor.
void BufferedConnection::flush(int64_t minAgeMillis) {
    ReportLog::trace(BUFFERED, "Running Flusher");
    ManagedThreadScope managed;
    try {
        auto events = buffer_->getEvents();
        while (events->hasNext() && !closed_.load()) {
            EventPtr event = events->next();
            // A missing timestamp counts as 0, which makes the event decades old and therefore
            // due.
            int64_t age = wallMillis() - event->timestamp.value_or(0);
            // A negative age (the wall clock went back) counts as due.
            if (age >= 0 && age < minAgeMillis) {
                ReportLog::trace(BUFFERED, "Ignoring buffered event because it only " + std::to_string(age) + "ms old.");
                return;
            }
            ReportLog::trace(BUFFERED, "Flusher attempting to send Event: " + event->getId().toString());
            try {
                send(event);
                ReportLog::trace(BUFFERED, "Flusher successfully sent Event: " + event->getId().toString());
            } catch (...) {
                // A failed send ends the run. The remaining files stay for a later one, instead of
                // each being tried against an end point that may be down.
                ReportLog::debug(BUFFERED, "Flusher failed to send Event: " + event->getId().toString());
                ReportLog::trace(BUFFERED, "Flusher run exiting early.");
                return;
            }
        }
        ReportLog::trace(BUFFERED, "Flusher run exiting, no more events to send.");
    } catch (...) {
        ReportLog::error(BUFFERED, "Error running Flusher: ", std::current_exception());
    }
}

void BufferedConnection::close() {
    if (gracefulShutdown_) ExitHooks::safelyRemove(hook_);
    hookEnabled_->store(false);
    // exchange() lets one caller through, so the scheduler and the inner connection are shut down
    // once even if the exit hook and a direct call both arrive here.
    if (closed_.exchange(true)) return;
    ReportLog::debug(BUFFERED, "Gracefully shutting down Beacon buffer threads.");
    scheduler_->shutdown();
    FixedDelayScheduler* scheduler = scheduler_.get();
    awaitOrForce(BUFFERED, [scheduler](int64_t ms) { return scheduler->awaitTermination(ms); },
                 [scheduler] { return scheduler->shutdownNow(); }, shutdownTimeout_, 5000,
                 "Still waiting on buffer flusher executor to terminate.", " tasks failed to execute before the shutdown.");
    actualConnection_->close();
}

ConnectionPtr BufferedConnection::wrapConnectionWithBufferWriter(ConnectionPtr connectionToWrap) {
    class BufferWriter final : public Connection {
    public:
        BufferWriter(ConnectionPtr wrapped, std::shared_ptr<Buffer> buffer, ConnectionPtr owner)
            : wrapped_(std::move(wrapped)), buffer_(std::move(buffer)), owner_(std::move(owner)) {}
        void send(const EventPtr& event) override {
            // Storing comes first so that a copy exists if the wrapped send fails or its task is
            // dropped. A buffer error is only logged, and the event is still sent.
            try {
                buffer_->add(event);
            } catch (...) {
                ReportLog::error(BUFFERED, "Exception occurred while attempting to add Event to buffer: ",
                                 std::current_exception());
            }
            wrapped_->send(event);
        }
        void addEventSendCallback(CallbackPtr c) override { wrapped_->addEventSendCallback(std::move(c)); }
        void close() override { wrapped_->close(); }

    private:
        ConnectionPtr wrapped_;
        std::shared_ptr<Buffer> buffer_;
        ConnectionPtr owner_;  // keeps the buffered connection (and its flusher) alive
    };
    // shared_from_this() needs this object to be owned by a shared_ptr already, so the method
    // cannot be called from the constructor. The writer refers to its owner but the owner keeps no
    // reference back, so no ownership cycle forms.
    return std::make_shared<BufferWriter>(std::move(connectionToWrap), buffer_, shared_from_this());
}

}  // namespace velmoria::reporting
