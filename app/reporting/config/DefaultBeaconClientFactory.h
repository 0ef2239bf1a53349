/*
 * Declares the option names, their defaults and the building steps behind a client.
 * createBeaconClient() runs the steps, which are virtual, so a subclass can replace one part, such
 * as the transport or the buffer, and keep the rest. setBufferRoot() has to be called before
 * creating a client that buffers to a folder, because getBuffer() refuses every folder while the
 * root is empty and the whole client then becomes a no-op one.
 */
#pragma once
// Turns a parsed DSN into a ready client: the connection stack (end point, optional
// disk buffer, optional asynchronous sending), the JSON marshaller with its
// attachment writers, the context manager and the builder helpers, configured from
// named options (see Lookup for where their values come from).

#include "app/reporting/BeaconClient.h"
#include "app/reporting/connection/HttpConnection.h"
#include "app/reporting/buffer/DiskBuffer.h"
#include "app/reporting/marshaller/JsonMarshaller.h"
#include "app/reporting/util/Executor.h"

#include <functional>
#include <memory>

namespace velmoria::reporting {

class DefaultBeaconClientFactory : public BeaconClientFactory {
public:
    // Read through isOn(), so sending is asynchronous when the option is absent; only "false"
    // leaves the executor out.
    static constexpr const char* ASYNC_OPTION = "async";
    static constexpr const char* ASYNC_GRACEFUL_SHUTDOWN_OPTION = "async.gracefulshutdown";
    static constexpr const char* ASYNC_SHUTDOWN_TIMEOUT_OPTION = "async.shutdowntimeout";
    // Milliseconds. With 1000, close() forces the shutdown after one second; a configured -1 makes
    // it wait until the executor has terminated.
    static constexpr int64_t ASYNC_SHUTDOWN_TIMEOUT_DEFAULT = 1000;
    static constexpr const char* ASYNC_THREADS_OPTION = "async.threads";
    static constexpr const char* ASYNC_PRIORITY_OPTION = "async.priority";
    static constexpr const char* ASYNC_QUEUE_SIZE_OPTION = "async.queuesize";
    static constexpr int32_t QUEUE_SIZE_DEFAULT = 50;
    static constexpr const char* ASYNC_QUEUE_OVERFLOW_OPTION = "async.queue.overflow";
    // The option value is lower-cased before the comparison, so this name and the two below must
    // stay in lower case.
    static constexpr const char* ASYNC_QUEUE_DISCARDOLD = "discardold";
    static constexpr const char* ASYNC_QUEUE_DISCARDNEW = "discardnew";
    static constexpr const char* ASYNC_QUEUE_SYNC = "sync";
    static constexpr const char* BUFFER_ENABLED_OPTION = "buffer.enabled";
    static constexpr const char* BUFFER_DIR_OPTION = "buffer.dir";
    static constexpr const char* BUFFER_SIZE_OPTION = "buffer.size";
    // Counts files, one per event. An event over the limit is still sent; it just gets no copy on
    // disk.
    static constexpr int32_t BUFFER_SIZE_DEFAULT = 10;
    static constexpr const char* BUFFER_FLUSHTIME_OPTION = "buffer.flushtime";
    // Milliseconds, used both for the scheduler's timing and as the minimum age for a resend: by
    // default the flusher does not yet resend an event stamped 15 seconds ago.
    static constexpr int64_t BUFFER_FLUSHTIME_DEFAULT = 60000;
    static constexpr const char* BUFFER_GRACEFUL_SHUTDOWN_OPTION = "buffer.gracefulshutdown";
    static constexpr const char* BUFFER_SHUTDOWN_TIMEOUT_OPTION = "buffer.shutdowntimeout";
    static constexpr int64_t BUFFER_SHUTDOWN_TIMEOUT_DEFAULT = 1000;
    static constexpr const char* COMPRESSION_OPTION = "compression";
    static constexpr const char* MAX_MESSAGE_LENGTH_OPTION = "maxmessagelength";
    static constexpr const char* CONNECTION_TIMEOUT_OPTION = "timeout";
    static constexpr int32_t CONNECTION_TIMEOUT_DEFAULT = 1000;
    static constexpr const char* READ_TIMEOUT_OPTION = "readtimeout";
    static constexpr int32_t READ_TIMEOUT_DEFAULT = 5000;
    static constexpr const char* IN_APP_FRAMES_OPTION = "stacktrace.app.packages";
    static constexpr const char* HIDE_COMMON_FRAMES_OPTION = "stacktrace.hidecommon";
    static constexpr const char* SAMPLE_RATE_OPTION = "sample.rate";
    static constexpr const char* HTTP_PROXY_HOST_OPTION = "http.proxy.host";
    static constexpr const char* HTTP_PROXY_PORT_OPTION = "http.proxy.port";
    static constexpr int32_t HTTP_PROXY_PORT_DEFAULT = 80;
    // Takes effect only together with a proxy host and a password.
    static constexpr const char* HTTP_PROXY_USER_OPTION = "http.proxy.user";
    static constexpr const char* HTTP_PROXY_PASS_OPTION = "http.proxy.password";
    static constexpr const char* RELEASE_OPTION = "release";
    static constexpr const char* DIST_OPTION = "dist";
    static constexpr const char* ENVIRONMENT_OPTION = "environment";
    static constexpr const char* SERVERNAME_OPTION = "servername";
    static constexpr const char* TAGS_OPTION = "tags";
    static constexpr const char* MDCTAGS_OPTION = "mdctags";
    // Read only when mdctags is missing or empty; the two lists are not merged.
    static constexpr const char* EXTRATAGS_OPTION = "extratags";
    static constexpr const char* EXTRA_OPTION = "extra";
    static constexpr const char* UNCAUGHT_HANDLER_ENABLED_OPTION = "uncaught.handler.enabled";

    ClientPtr createBeaconClient(const Dsn& dsn) override;
    virtual ClientPtr configureBeaconClient(ClientPtr client, const Dsn& dsn);
    virtual ConnectionPtr createConnection(const Dsn& dsn);
    // cancel may be empty, in which case AsyncConnection installs no interrupt hook.
    virtual ConnectionPtr createAsyncConnection(const Dsn& dsn, ConnectionPtr connection,
                                                std::function<void()> cancel = nullptr);
    virtual std::shared_ptr<HttpConnection> createHttpConnection(const Dsn& dsn);
    virtual ConnectionPtr createStdOutConnection(const Dsn& dsn);
    virtual std::shared_ptr<JsonMarshaller> createMarshaller(const Dsn& dsn);
    virtual std::shared_ptr<ContextManager> getContextManager(const Dsn&) { return std::make_shared<ThreadLocalContextManager>(); }
    virtual std::vector<std::string> getInAppFrames(const Dsn& dsn);
    virtual ExecutorService::Overflow getRejectedExecutionHandler(const Dsn& dsn);
    // A null result turns buffering off for this client, while an exception makes
    // createBeaconClient() fall back to the no-op client.
    virtual std::shared_ptr<Buffer> getBuffer(const Dsn& dsn);
    // Where a disk buffer may live (the sandbox home); other folders are refused.
    static void setBufferRoot(const std::string& root);

protected:
    // A switch is off only for "false" (any case).
    static bool isOn(const Opt& value) { return !value || Util::toLower(*value) != "false"; }
};

}  // namespace velmoria::reporting
