#pragma once
// Connections that keep the caller from waiting: AsyncConnection hands each event
// to worker threads; BufferedConnection keeps each event on disk until the service
// has it and retries what is left from a background flusher. Both register exit
// hooks that close them in an orderly way.

#include "app/reporting/buffer/DiskBuffer.h"
#include "app/reporting/connection/Connection.h"
#include "app/reporting/util/ExitHooks.h"
#include "app/reporting/util/Executor.h"

#include <atomic>
#include <functional>
#include <memory>

namespace velmoria::reporting {

class AsyncConnection final : public Connection {
public:
    // shutdownTimeout -1: wait without limit (in 5 s steps). cancel stops the
    // transfers in flight when the close is forced.
    AsyncConnection(ConnectionPtr actualConnection, std::shared_ptr<ExecutorService> executor, bool gracefulShutdown,
                    int64_t shutdownTimeout, std::function<void()> cancel = nullptr);
    ~AsyncConnection() override;
    void send(const EventPtr& event) override;
    void addEventSendCallback(CallbackPtr callback) override { actualConnection_->addEventSendCallback(std::move(callback)); }
    void close() override;
    // Time step of the unlimited wait (tests shorten it).
    void setWaitStepMillis(int64_t step) { waitStep_ = step; }

private:
    void doClose();
    ConnectionPtr actualConnection_;
    std::shared_ptr<ExecutorService> executor_;
    bool gracefulShutdown_;
    int64_t shutdownTimeout_;
    int64_t waitStep_ = 5000;
    std::atomic<bool> closed_{false};
    std::shared_ptr<std::atomic<bool>> hookEnabled_ = std::make_shared<std::atomic<bool>>(true);
    ExitHooks::Hook hook_;
};

class BufferedConnection final : public Connection, public std::enable_shared_from_this<BufferedConnection> {
public:
    BufferedConnection(ConnectionPtr actualConnection, std::shared_ptr<Buffer> buffer, int64_t flushtime,
                       bool gracefulShutdown, int64_t shutdownTimeout);
    ~BufferedConnection() override;
    void send(const EventPtr& event) override;
    void addEventSendCallback(CallbackPtr callback) override { actualConnection_->addEventSendCallback(std::move(callback)); }
    void close() override;
    // Writes each event to the buffer first, then passes it on.
    ConnectionPtr wrapConnectionWithBufferWriter(ConnectionPtr connectionToWrap);
    // One flusher run (the scheduler's task).
    void flush(int64_t minAgeMillis);

private:
    ConnectionPtr actualConnection_;
    std::shared_ptr<Buffer> buffer_;
    bool gracefulShutdown_;
    int64_t shutdownTimeout_;
    std::atomic<bool> closed_{false};
    std::shared_ptr<std::atomic<bool>> hookEnabled_ = std::make_shared<std::atomic<bool>>(true);
    ExitHooks::Hook hook_;
    std::unique_ptr<FixedDelayScheduler> scheduler_;
};

}  // namespace velmoria::reporting
