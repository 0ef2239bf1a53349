/*
 * Completes event builders, filters the finished events and passes them to a connection, and keeps
 * one process-wide client for code that has none at hand. Messages, exceptions and static captures
 * of a builder all go through the builder overload of sendEvent, which builds the event and hands
 * it to the overload that asks the callbacks. Uncaught thread failures come in through an
 * installed handler, take the same path via the stored client, and then go on to the handler that
 * was there before. The stored client is created on first use unless init or setStoredClient
 * supplied one.
 */
#include "app/reporting/BeaconClient.h"

#include "app/reporting/config/DefaultBeaconClientFactory.h"
#include "app/reporting/util/ReportLog.h"
#include "engine/utils/lang/Thread.h"

#include <iostream>

namespace velmoria::reporting {

namespace {
const char* TAG = "BeaconClient";
}

// The helper list starts empty rather than null, because the send path and the list edits
// dereference it unchecked.
BeaconClient::BeaconClient(ConnectionPtr connection, std::shared_ptr<ContextManager> contextManager)
    : connection_(std::move(connection)),
      builderHelpers_(std::make_shared<const std::vector<std::shared_ptr<EventBuilderHelper>>>()),
      contextManager_(std::move(contextManager)) {}

BeaconClient::~BeaconClient() = default;

void BeaconClient::runBuilderHelpers(EventBuilder& builder) {
    std::shared_ptr<const std::vector<std::shared_ptr<EventBuilderHelper>>> helpers;
    {
        // The lock covers just the pointer copy, so a helper may add or remove helpers while it
        // runs; the change takes effect from the next event.
        std::lock_guard g(helperLock_);
        helpers = builderHelpers_;
    }
    for (const auto& h : *helpers) h->helpBuildingEvent(builder);
}

void BeaconClient::sendEvent(const EventPtr& event) {
    std::vector<std::shared_ptr<ShouldSendEventCallback>> callbacks;
    {
        std::lock_guard g(callbackLock_);
        // Callbacks are asked from a copy, outside the lock, so one of them may register another
        // without deadlock.
        callbacks = shouldSendEventCallbacks_;
    }
    // The first refusal ends the send: later callbacks are not asked and the last event id stays
    // as it was.
    for (const auto& c : callbacks)
        if (!c->shouldSend(*event)) {
            ReportLog::trace(TAG, "Not sending Event because of ShouldSendEventCallback");
            return;
        }
    sendLoggingFailures(*connection_, event, TAG);
    getContext()->setLastEventId(event->getId());
}

void BeaconClient::sendEvent(EventBuilder& builder) {
    // A dist is applied just alongside a release: with dist "7" and no release, neither is set. A
    // release of " 1.4 " is sent as "1.4".
    if (!Util::isNullOrEmpty(release_)) {
        builder.withRelease(Util::trim(*release_));
        if (!Util::isNullOrEmpty(dist_)) builder.withDist(Util::trim(*dist_));
    }
    if (!Util::isNullOrEmpty(environment_)) builder.withEnvironment(Util::trim(*environment_));
    if (!Util::isNullOrEmpty(serverName_)) builder.withServerName(Util::trim(*serverName_));
    for (const auto& [k, v] : tags_) builder.withTag(k, v);
    for (const auto& [k, v] : extra_) builder.withExtra(k, v);
    // Helpers run after the client-wide defaults, so they see them and have the last word before
    // the event is built.
    runBuilderHelpers(builder);
    sendEvent(builder.build());
}

void BeaconClient::sendMessage(const std::string& message) {
    EventBuilder b;
    b.withMessage(message).withLevel(Event::Level::INFO);
    sendEvent(b);
}

void BeaconClient::sendException(std::exception_ptr error) {
    auto attachment = std::make_shared<ExceptionInterface>(error);
    EventBuilder b;
    // The message comes from the first entry of the exception list, and stays unset when the list
    // is empty.
    Opt message = attachment->getExceptions().empty() ? Opt() : attachment->getExceptions().front().getExceptionMessage();
    b.withMessage(message).withLevel(Event::Level::ERROR).withBeaconInterface(attachment);
    sendEvent(b);
}

void BeaconClient::addBuilderHelper(std::shared_ptr<EventBuilderHelper> helper) {
    ReportLog::debug(TAG, "Adding a builder helper to the list of builder helpers.");
    std::lock_guard g(helperLock_);
    // The published list is never changed in place: a copy is edited and swapped in, so a thread
    // walking the old one is undisturbed. Duplicates are kept, and a helper added twice runs twice
    // per event.
    auto copy = std::make_shared<std::vector<std::shared_ptr<EventBuilderHelper>>>(*builderHelpers_);
    copy->push_back(std::move(helper));
    builderHelpers_ = copy;
}

void BeaconClient::removeBuilderHelper(const std::shared_ptr<EventBuilderHelper>& helper) {
    ReportLog::debug(TAG, "Removing a builder helper from the list of builder helpers.");
    std::lock_guard g(helperLock_);
    auto copy = std::make_shared<std::vector<std::shared_ptr<EventBuilderHelper>>>(*builderHelpers_);
    // Removes the first match by pointer identity; a helper added twice still runs once
    // afterwards, and an unknown one leaves the contents unchanged.
    for (auto it = copy->begin(); it != copy->end(); ++it)
        if (*it == helper) {
            copy->erase(it);
            break;
        }
    builderHelpers_ = copy;
}

std::vector<std::shared_ptr<EventBuilderHelper>> BeaconClient::getBuilderHelpers() {
    std::lock_guard g(helperLock_);
    return *builderHelpers_;
}

void BeaconClient::closeConnection() {
    // The handler is switched off before the connection closes, so it stops turning new uncaught
    // failures into events.
    if (uncaughtExceptionHandler_) uncaughtExceptionHandler_->disable();
    connection_->close();
}

void BeaconClient::addShouldSendEventCallback(std::shared_ptr<ShouldSendEventCallback> c) {
    std::lock_guard g(callbackLock_);
    // Registering the same callback object again is ignored; identity counts, not equal behaviour.
    for (const auto& x : shouldSendEventCallbacks_)
        if (x == c) return;
    shouldSendEventCallbacks_.push_back(std::move(c));
}

// This member is the strong reference that keeps the handler working, as the installed function
// holds a weak one.
void BeaconClient::setupUncaughtExceptionHandler() { uncaughtExceptionHandler_ = BeaconUncaughtExceptionHandler::setup(); }

std::string BeaconClient::toString() const {
    auto q = [](const Opt& v) { return v ? "'" + *v + "'" : std::string("null"); };
    return "BeaconClient{release=" + q(release_) + ", dist=" + q(dist_) + ", environment=" + q(environment_) +
           ", serverName=" + q(serverName_) + "}";
}

namespace {
// Incremented before use, so the first handler gets 1 and 0 is free to mean that none is current.
std::atomic<uint64_t> installSerial{0};
// The handler currently installed by this client, to tell whether it is still the default.
std::atomic<uint64_t> currentInstalled{0};
}  // namespace

std::shared_ptr<BeaconUncaughtExceptionHandler> BeaconUncaughtExceptionHandler::setup() {
    ReportLog::debug("BeaconUncaughtExceptionHandler", "Configuring uncaught exception handler.");
    auto handler = std::make_shared<BeaconUncaughtExceptionHandler>();
    ruv::Thread::UncaughtHandler previous = ruv::Thread::getDefaultUncaughtExceptionHandler();
    handler->defaultExceptionHandler_ = [previous](void* thread, std::exception_ptr e) {
        if (previous) previous(static_cast<ruv::Thread*>(thread), e);
    };
    handler->restorePrevious_ = [previous] { ruv::Thread::setDefaultUncaughtExceptionHandler(previous); };
    handler->installed_ = ++installSerial;
    currentInstalled = handler->installed_;
    // A weak reference keeps the process default from extending the handler's life; once the
    // client drops it, failures go straight to the previous handler.
    std::weak_ptr<BeaconUncaughtExceptionHandler> weak = handler;
    auto prev = previous;
    ruv::Thread::setDefaultUncaughtExceptionHandler([weak, prev](ruv::Thread* t, std::exception_ptr e) {
        if (auto h = weak.lock()) {
            h->uncaughtException(t ? t->getName().toUtf8() : std::string("main"), e);
            // Runs even when the handler is disabled, since uncaughtException then merely returns
            // early.
            if (h->defaultExceptionHandler_) h->defaultExceptionHandler_(t, e);
        } else if (prev) {
            prev(t, e);
        }
    });
    return handler;
}

void BeaconUncaughtExceptionHandler::uncaughtException(const std::string&, std::exception_ptr error) {
    if (!enabled_.load()) return;
    ReportLog::trace("BeaconUncaughtExceptionHandler", "Uncaught exception received.");
    // Nothing thrown while reporting may escape, or the previous handler would not be reached.
    try {
        auto attachment = std::make_shared<ExceptionInterface>(error);
        EventBuilder b;
        Opt message = attachment->getExceptions().empty() ? Opt() : attachment->getExceptions().front().getExceptionMessage();
        b.withMessage(message).withLevel(Event::Level::FATAL).withBeaconInterface(attachment);
        Beacon::capture(b);
    } catch (...) {
        ReportLog::error("BeaconUncaughtExceptionHandler", "Error sending uncaught exception to Beacon.",
                         std::current_exception());
    }
}

void BeaconUncaughtExceptionHandler::markReplaced() { currentInstalled = 0; }

void BeaconUncaughtExceptionHandler::disable() {
    enabled_.store(false);
    // The exchange succeeds once at most. If this handler is 1 and a later one made the current
    // number 2, it fails and the later handler stays installed; a second call finds 0 and restores
    // nothing.
    uint64_t mine = installed_;
    // Only while this handler is still the process default does the previous one come back.
    if (currentInstalled.compare_exchange_strong(mine, 0) && restorePrevious_) restorePrevious_();
}

Dsn BeaconClientFactory::resolveDsn(const Opt& dsn) {
    std::string text = Util::isNullOrEmpty(dsn) ? Dsn::dsnLookup() : *dsn;
    try {
        return Dsn(text);
    } catch (...) {
        // The text is redacted before logging, and the rethrow leaves the caller to deal with the
        // bad DSN.
        ReportLog::error("BeaconClientFactory", "Error creating valid DSN from: '" + Redact::uri(text) + "'.");
        throw;
    }
}

ClientPtr BeaconClientFactory::beaconClient(const Opt& dsnText, BeaconClientFactory* factory) {
    Dsn dsn = resolveDsn(dsnText);
    // Owns the default factory for the duration of this call; a factory passed in stays the
    // caller's.
    std::unique_ptr<BeaconClientFactory> own;
    if (!factory) {
        Opt name = Lookup::lookup("factory", &dsn);
        if (!Util::isNullOrEmpty(name))
            ReportLog::warn("BeaconClientFactory", "The 'factory' option is not supported here and is ignored.");
        own = std::make_unique<DefaultBeaconClientFactory>();
        factory = own.get();
    }
    return factory->createBeaconClient(dsn);
}

std::string BeaconClientFactory::toString() const { return "BeaconClientFactory{name='" + std::string(typeid(*this).name()) + "'}"; }

namespace {
struct Stored {
    std::mutex lock;
    ClientPtr client;
    bool autoInitAttempted = false;
};
Stored& stored() {
    // Allocated once and never destroyed, so threads still reporting during process exit find a
    // valid lock.
    static Stored* s = new Stored();
    return *s;
}
}  // namespace

ClientPtr Beacon::init(const Opt& dsn, BeaconClientFactory* factory) {
    // If creation throws, the client stored earlier remains in place.
    ClientPtr client = BeaconClientFactory::beaconClient(dsn, factory);
    setStoredClient(client);
    return client;
}

void Beacon::setStoredClient(ClientPtr client) {
    std::lock_guard g(stored().lock);
    if (stored().client) ReportLog::warn("Beacon", "Overwriting statically stored BeaconClient instance.");
    stored().client = std::move(client);
}

ClientPtr Beacon::getStoredClient() {
    {
        std::lock_guard g(stored().lock);
        if (stored().client || stored().autoInitAttempted) return stored().client;
        // Set before the lock is released, so one thread makes the attempt; others calling
        // meanwhile get null instead of waiting. A failed attempt is not repeated until close()
        // resets the flag.
        stored().autoInitAttempted = true;
    }
    try {
        // Must run unlocked, because init stores its result under the same non-recursive mutex.
        init();
    } catch (...) {
        ReportLog::error("Beacon", "Error during the automatic initialisation.", std::current_exception());
    }
    std::lock_guard g(stored().lock);
    return stored().client;
}

void Beacon::capture(EventBuilder& builder) {
    // With no client available the event is dropped silently.
    if (ClientPtr c = getStoredClient()) c->sendEvent(builder);
}

void Beacon::capture(const EventPtr& event) {
    if (ClientPtr c = getStoredClient()) c->sendEvent(event);
}

void Beacon::close() {
    ClientPtr c;
    {
        std::lock_guard g(stored().lock);
        c = std::move(stored().client);
        stored().client = nullptr;
        // Clearing the flag lets the next capture initialise a client again.
        stored().autoInitAttempted = false;
    }
    // Closing happens outside the lock, so other threads are not held up by the connection.
    if (c) c->closeConnection();
}

}  // namespace velmoria::reporting
