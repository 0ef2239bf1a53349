/*
 * Builds a reporting client from a DSN and its options, and falls back to a no-op client if a step
 * throws. createConnection() nests the transport inside an optional disk buffer and an optional
 * executor, then puts a disk writer in front; that order decides when an event is stored and when
 * it is deleted. createMarshaller() equips the transport, and configureBeaconClient() fills in the
 * client once its connection exists. The buffer root is process-wide state behind a mutex and has
 * to be set before a client with a buffer folder is created.
 */
#include "app/reporting/config/DefaultBeaconClientFactory.h"

#include "app/reporting/connection/AsyncConnection.h"
#include "app/reporting/connection/HttpConnection.h"
#include "app/reporting/event/helper/ContextBuilderHelper.h"
#include "app/reporting/util/ReportLog.h"
#include "platform/net/Http.h"

#include <iostream>
#include <mutex>
#include <thread>

namespace velmoria::reporting {

namespace {
const char* TAG = "DefaultBeaconClientFactory";

struct BufferRoot {
    std::mutex lock;
    std::string root;
};
BufferRoot& bufferRoot() {
    // Allocated once and never freed, so the mutex stays usable for threads still running while
    // static objects are destroyed at exit.
    static BufferRoot* r = new BufferRoot();
    return *r;
}

// Works on the text only, without touching the file system, so symbolic links are not resolved.
// "/data/app/../x//y/." becomes "/data/x/y", and ".." at the top is dropped. The result starts
// with a slash even when the input did not, which is why getBuffer() tests the raw option for one.
std::string normalise(const std::string& path) {
    std::vector<std::string> parts;
    for (const std::string& p : Util::split(path, '/')) {
        if (p.empty() || p == ".") continue;
        if (p == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(p);
    }
    std::string out;
    for (const auto& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}
}  // namespace

void DefaultBeaconClientFactory::setBufferRoot(const std::string& root) {
    std::lock_guard g(bufferRoot().lock);
    bufferRoot().root = root;
}

ClientPtr DefaultBeaconClientFactory::createBeaconClient(const Dsn& dsn) {
    try {
        auto client = std::make_shared<BeaconClient>(createConnection(dsn), getContextManager(dsn));
        client->addBuilderHelper(std::make_shared<HttpEventBuilderHelper>());
        client->addBuilderHelper(std::make_shared<ContextBuilderHelper>(*client));
        return configureBeaconClient(client, dsn);
    } catch (...) {
        // Reached, among other cases, for an unknown protocol, an unknown overflow name or a
        // refused buffer folder: a configuration mistake turns reporting off instead of throwing
        // into the caller.
        ReportLog::error(TAG, "Failed to initialize beacon, falling back to no-op client", std::current_exception());
        return std::make_shared<BeaconClient>(std::make_shared<NoopConnection>(),
                                              std::make_shared<ThreadLocalContextManager>());
    }
}

ClientPtr DefaultBeaconClientFactory::configureBeaconClient(ClientPtr client, const Dsn& dsn) {
    // A missing option skips the setter and leaves the client's own value in place.
    if (Opt v = Lookup::lookup(RELEASE_OPTION, &dsn)) client->setRelease(v);
    if (Opt v = Lookup::lookup(DIST_OPTION, &dsn)) client->setDist(v);
    if (Opt v = Lookup::lookup(ENVIRONMENT_OPTION, &dsn)) client->setEnvironment(v);
    if (Opt v = Lookup::lookup(SERVERNAME_OPTION, &dsn)) client->setServerName(v);
    for (const auto& [k, v] : Util::parseTags(Lookup::lookup(TAGS_OPTION, &dsn))) client->addTag(k, v);
    Opt mdc = Lookup::lookup(MDCTAGS_OPTION, &dsn);
    if (Util::isNullOrEmpty(mdc)) {
        mdc = Lookup::lookup(EXTRATAGS_OPTION, &dsn);
        if (!Util::isNullOrEmpty(mdc))
            ReportLog::warn(TAG, "The 'extratags' option is deprecated, please use the 'mdctags' option instead.");
    }
    for (const auto& n : Util::parseMdcTags(mdc)) client->addMdcTag(n);
    for (const auto& [k, v] : Util::parseExtra(Lookup::lookup(EXTRA_OPTION, &dsn))) client->addExtra(k, Value(v));
    if (isOn(Lookup::lookup(UNCAUGHT_HANDLER_ENABLED_OPTION, &dsn))) client->setupUncaughtExceptionHandler();
    for (const auto& p : getInAppFrames(dsn)) FrameCache::addAppPackage(p);
    return client;
}

// Builds from the inside out. With buffering and async on, an event passes through BufferWriter,
// AsyncConnection, BufferedConnection and HttpConnection in that order: it is stored first, handed
// to the executor, sent, and deleted from disk once the send succeeds. With buffering off the two
// buffer layers are absent.
ConnectionPtr DefaultBeaconClientFactory::createConnection(const Dsn& dsn) {
    std::string protocol = Util::toLower(dsn.getProtocol().value_or(""));
    ConnectionPtr connection;
    std::function<void()> cancel;
    if (protocol == "http" || protocol == "https") {
        ReportLog::debug(TAG, "Using an " + Util::toUpper(protocol) + " connection to Beacon.");
        auto http = createHttpConnection(dsn);
        // The weak reference lets the cancel callback sit in the executor without keeping the HTTP
        // connection alive; once the connection is gone the call does nothing.
        std::weak_ptr<HttpConnection> weak = http;
        cancel = [weak] {
            if (auto h = weak.lock()) h->cancelAll();
        };
        connection = http;
    } else if (protocol == "out") {
        ReportLog::debug(TAG, "Using StdOut to send events.");
        connection = createStdOutConnection(dsn);
    } else if (protocol == "noop") {
        ReportLog::debug(TAG, "Using noop to send events.");
        connection = std::make_shared<NoopConnection>();
    } else {
        throw ruv::StateError(ruv::String::fromUtf8("Couldn't create a connection for the protocol '" + protocol + "'"));
    }
    std::shared_ptr<BufferedConnection> buffered;
    {
        // Present: on only for "true"; absent: on.
        Opt enabled = Lookup::lookup(BUFFER_ENABLED_OPTION, &dsn);
        // Stricter than isOn(): "yes" turns buffering off here, though isOn() would take it as on.
        bool bufferOn = !enabled || Util::toLower(*enabled) == "true";
        // Without buffer.dir the buffer is null and nothing is buffered, even with the switch on.
        std::shared_ptr<Buffer> buffer = bufferOn ? getBuffer(dsn) : nullptr;
        if (buffer) {
            int64_t flushtime = *Util::parseLong(Lookup::lookup(BUFFER_FLUSHTIME_OPTION, &dsn), BUFFER_FLUSHTIME_DEFAULT);
            bool graceful = isOn(Lookup::lookup(BUFFER_GRACEFUL_SHUTDOWN_OPTION, &dsn));
            int64_t timeout = *Util::parseLong(Lookup::lookup(BUFFER_SHUTDOWN_TIMEOUT_OPTION, &dsn), BUFFER_SHUTDOWN_TIMEOUT_DEFAULT);
            buffered = std::make_shared<BufferedConnection>(connection, buffer, flushtime, graceful, timeout);
            connection = buffered;
        }
    }
    // The async layer wraps the buffered one, so deletion from disk follows the real send and not
    // the mere hand-over to the queue.
    if (isOn(Lookup::lookup(ASYNC_OPTION, &dsn))) connection = createAsyncConnection(dsn, connection, cancel);
    // The writer goes outermost so that an event is on disk before it enters a queue that may drop
    // it.
    if (buffered) return buffered->wrapConnectionWithBufferWriter(connection);
    return connection;
}

ConnectionPtr DefaultBeaconClientFactory::createAsyncConnection(const Dsn& dsn, ConnectionPtr connection,
                                                                std::function<void()> cancel) {
    // hardware_concurrency() may return 0 when the count is unknown; max() then still gives one
    // thread.
    int32_t processors = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    int32_t threads = *Util::parseInteger(Lookup::lookup(ASYNC_THREADS_OPTION, &dsn), processors);
    int32_t priority = *Util::parseInteger(Lookup::lookup(ASYNC_PRIORITY_OPTION, &dsn), 1);
    int32_t queueSize = *Util::parseInteger(Lookup::lookup(ASYNC_QUEUE_SIZE_OPTION, &dsn), QUEUE_SIZE_DEFAULT);
    auto executor = std::make_shared<ExecutorService>(threads, queueSize == -1 ? -1 : queueSize,
                                                      getRejectedExecutionHandler(dsn),
                                                      std::make_shared<DaemonThreadFactory>(priority));
    bool graceful = isOn(Lookup::lookup(ASYNC_GRACEFUL_SHUTDOWN_OPTION, &dsn));
    int64_t timeout = *Util::parseLong(Lookup::lookup(ASYNC_SHUTDOWN_TIMEOUT_OPTION, &dsn), ASYNC_SHUTDOWN_TIMEOUT_DEFAULT);
    return std::make_shared<AsyncConnection>(std::move(connection), executor, graceful, timeout, std::move(cancel));
}

ExecutorService::Overflow DefaultBeaconClientFactory::getRejectedExecutionHandler(const Dsn& dsn) {
    // A missing or empty option keeps this default. Other text is lower-cased, so "Sync" selects
    // Overflow::Sync, while a misspelt name throws.
    std::string name = ASYNC_QUEUE_DISCARDOLD;
    Opt v = Lookup::lookup(ASYNC_QUEUE_OVERFLOW_OPTION, &dsn);
    if (!Util::isNullOrEmpty(v)) name = Util::toLower(*v);
    if (name == ASYNC_QUEUE_DISCARDOLD) return ExecutorService::Overflow::DiscardOld;
    if (name == ASYNC_QUEUE_DISCARDNEW) return ExecutorService::Overflow::DiscardNew;
    if (name == ASYNC_QUEUE_SYNC) return ExecutorService::Overflow::Sync;
    throw ruv::RuntimeError(ruv::String::fromUtf8("RejectedExecutionHandler not found: '" + name +
                                                  "', valid choices are: [sync, discardnew, discardold]"));
}

std::shared_ptr<HttpConnection> DefaultBeaconClientFactory::createHttpConnection(const Dsn& dsn) {
    std::string url = HttpConnection::getBeaconApiUrl(dsn.getUri(), dsn.getProjectId().value_or(""));
    std::optional<Proxy> proxy;
    if (Opt host = Lookup::lookup(HTTP_PROXY_HOST_OPTION, &dsn)) {
        proxy = Proxy{*host, *Util::parseInteger(Lookup::lookup(HTTP_PROXY_PORT_OPTION, &dsn), HTTP_PROXY_PORT_DEFAULT)};
        Opt user = Lookup::lookup(HTTP_PROXY_USER_OPTION, &dsn);
        Opt pass = Lookup::lookup(HTTP_PROXY_PASS_OPTION, &dsn);
        // The credentials are set through a static call and not on this connection, so they reach
        // beyond this client. If either one is missing, the proxy is still used and the current
        // default stays as it is.
        if (user && pass)
            platform::net::ProxyAuthenticator::setDefault(std::make_shared<platform::net::ProxyAuthenticator>(*user, *pass));
    }
    std::shared_ptr<EventSampler> sampler;
    // Passing nullopt as the default keeps "not set" distinct from a rate, so without the option
    // no sampler is installed.
    if (auto rate = Util::parseDouble(Lookup::lookup(SAMPLE_RATE_OPTION, &dsn), std::nullopt))
        sampler = std::make_shared<RandomEventSampler>(*rate);
    auto http = std::make_shared<HttpConnection>(url, dsn.getPublicKey(), dsn.getSecretKey(), proxy, sampler);
    http->setMarshaller(createMarshaller(dsn));
    http->setConnectionTimeout(*Util::parseInteger(Lookup::lookup(CONNECTION_TIMEOUT_OPTION, &dsn), CONNECTION_TIMEOUT_DEFAULT));
    http->setReadTimeout(*Util::parseInteger(Lookup::lookup(READ_TIMEOUT_OPTION, &dsn), READ_TIMEOUT_DEFAULT));
    return http;
}

ConnectionPtr DefaultBeaconClientFactory::createStdOutConnection(const Dsn& dsn) {
    auto c = std::make_shared<OutputStreamConnection>(std::cout);
    c->setMarshaller(createMarshaller(dsn));
    return c;
}

std::shared_ptr<JsonMarshaller> DefaultBeaconClientFactory::createMarshaller(const Dsn& dsn) {
    int32_t max = *Util::parseInteger(Lookup::lookup(MAX_MESSAGE_LENGTH_OPTION, &dsn), JsonMarshaller::DEFAULT_MAX_MESSAGE_LENGTH);
    auto m = std::make_shared<JsonMarshaller>(max);
    // One binding object serves stack traces on their own and those inside exceptions, so both
    // follow the same common-frame and in-app settings.
    auto traces = std::make_shared<StackTraceInterfaceBinding>();
    traces->setRemoveCommonFramesWithEnclosing(isOn(Lookup::lookup(HIDE_COMMON_FRAMES_OPTION, &dsn)));
    traces->setInAppFrames(getInAppFrames(dsn));
    m->addInterfaceBinding<StackTraceInterface>(traces);
    m->addInterfaceBinding<ExceptionInterface>(std::make_shared<ExceptionInterfaceBinding>(traces));
    m->addInterfaceBinding<MessageInterface>(std::make_shared<MessageInterfaceBinding>(max));
    m->addInterfaceBinding<UserInterface>(std::make_shared<UserInterfaceBinding>());
    m->addInterfaceBinding<DebugMetaInterface>(std::make_shared<DebugMetaInterfaceBinding>());
    m->addInterfaceBinding<HttpInterface>(std::make_shared<HttpInterfaceBinding>());
    m->setCompression(isOn(Lookup::lookup(COMPRESSION_OPTION, &dsn)));
    return m;
}

std::vector<std::string> DefaultBeaconClientFactory::getInAppFrames(const Dsn& dsn) {
    Opt v = Lookup::lookup(IN_APP_FRAMES_OPTION, &dsn);
    std::vector<std::string> out;
    // Only a missing option warns; one that is set but holds nothing except blanks and commas
    // silently gives an empty list.
    if (!v) {
        ReportLog::warn(TAG, "No 'stacktrace.app.packages' was configured, this option is highly recommended as it "
                             "affects stacktrace grouping and display on Beacon.");
        return out;
    }
    for (const std::string& p : Util::split(*v, ','))
        if (!Util::trim(p).empty()) out.push_back(p);
    return out;
}

std::shared_ptr<Buffer> DefaultBeaconClientFactory::getBuffer(const Dsn& dsn) {
    Opt dir = Lookup::lookup(BUFFER_DIR_OPTION, &dsn);
    if (!dir) return nullptr;
    std::string root;
    {
        // The root is copied under the lock so that the path work and DiskBuffer's directory
        // access run without holding it.
        std::lock_guard g(bufferRoot().lock);
        root = bufferRoot().root;
    }
    // Both sides are normalised before they are compared. With the root "/home/app",
    // "/home/app/../other" becomes "/home/other" and is refused. The slash added to the prefix
    // also refuses "/home/app2" and the root folder itself, and an unset root refuses every
    // folder.
    std::string path = normalise(*dir);
    std::string base = root.empty() ? std::string() : normalise(root);
    // Only below the sandbox home: an option must not aim the client at any folder.
    if (base.empty() || (*dir)[0] != '/' || path.rfind(base + "/", 0) != 0)
        throw ruv::RuntimeError(ruv::String(u"Could not create or write to disk buffer dir: outside the sandbox home"));
    return std::make_shared<DiskBuffer>(path, *Util::parseInteger(Lookup::lookup(BUFFER_SIZE_OPTION, &dsn), BUFFER_SIZE_DEFAULT));
}

}  // namespace velmoria::reporting
