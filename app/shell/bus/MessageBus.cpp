/*
 * Builds a bus from a configuration's features and carries messages to handlers on the caller's
 * thread or through a queue served by dispatcher threads. Each send first pairs the message with
 * its subscriptions in a publication; a synchronous send executes it at once, an asynchronous one
 * counts it in unfinished_ and queues it for dispatchLoop. Errors caught on these paths go to the
 * shared error handler list. For an orderly end awaitQuiet comes before shutdown, which does not
 * wait for the dispatchers; the destructor joins them.
 */
#include "app/shell/bus/MessageBus.h"

#include <thread>

namespace velmoria::shell::bus {

using ruv::Object;
using ruv::Ref;

namespace feature {

std::shared_ptr<SyncPubSub> SyncPubSub::Default() {
    auto f = std::make_shared<SyncPubSub>();
    f->metadataReader = std::make_shared<MetadataReader>();
    f->publicationFactory = std::make_shared<MessagePublication::Factory>();
    f->subscriptionFactory = std::make_shared<SubscriptionFactory>();
    f->subscriptionManagerProvider = std::make_shared<SubscriptionManagerProvider>();
    return f;
}

std::shared_ptr<AsynchronousHandlerInvocation> AsynchronousHandlerInvocation::Default() {
    // hardware_concurrency may return 0 when the count is unknown; max turns that into 1, giving 1
    // and 2 threads. With 8 processors the result is 8 and 16.
    int32_t n = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    return Default(n, 2 * n);
}

std::shared_ptr<AsynchronousHandlerInvocation> AsynchronousHandlerInvocation::Default(int32_t minThreads,
                                                                                     int32_t maxThreads) {
    auto f = std::make_shared<AsynchronousHandlerInvocation>();
    f->executor = std::make_shared<HandlerExecutor>(minThreads, maxThreads, 60 * 1000, messageHandlerThreadFactory());
    return f;
}

std::shared_ptr<AsynchronousMessageDispatch> AsynchronousMessageDispatch::Default() {
    auto f = std::make_shared<AsynchronousMessageDispatch>();
    f->pendingMessages = std::make_shared<Queue>(std::numeric_limits<int32_t>::max());
    f->dispatcherThreadFactory = &messageDispatchThreadFactory();
    return f;
}

}  // namespace feature

// Copies of a configuration share their feature objects, so two buses built from one configuration
// share its queue and executor, and shutting down either stops both. Each call here makes new
// features, which keeps default-constructed buses apart.
BusConfiguration BusConfiguration::SyncAsync() {
    BusConfiguration c;
    c.addFeature(feature::SyncPubSub::Default());
    c.addFeature(feature::AsynchronousHandlerInvocation::Default());
    c.addFeature(feature::AsynchronousMessageDispatch::Default());
    return c;
}

void SyncAsyncPostCommand::now() { messageBus_.publish(message_); }
Ref<MessagePublication> SyncAsyncPostCommand::asynchronously() { return messageBus_.publishAsync(message_); }
Ref<MessagePublication> SyncAsyncPostCommand::asynchronously(std::chrono::milliseconds timeout) {
    return messageBus_.publishAsync(message_, timeout);
}

MessageBus::MessageBus(const BusConfiguration& configuration)
    : errorHandlers_(std::make_shared<ErrorHandlerList>()), runtime_(this) {
    registerBusClasses();
    auto sync = configuration.getFeature<feature::SyncPubSub>();
    auto dispatch = configuration.getFeature<feature::AsynchronousMessageDispatch>();
    auto async = configuration.getFeature<feature::AsynchronousHandlerInvocation>();
    // Checked before any dispatcher starts: a constructor that throws runs no destructor, so
    // nothing would join running threads.
    if (!sync || !dispatch || !async || !dispatch->pendingMessages || !async->executor)
        throw ruv::StateError(u"The bus configuration lacks a feature");
    runtime_.add(u"error.handlers", errorHandlers_);
    subscriptionManager_ =
        sync->subscriptionManagerProvider->createManager(sync->metadataReader, sync->subscriptionFactory, runtime_);
    publicationFactory_ = sync->publicationFactory;
    // Set before the threads below start, because dispatchLoop takes from it at once.
    pendingMessages_ = dispatch->pendingMessages;
    ThreadFactory& factory = dispatch->dispatcherThreadFactory ? *dispatch->dispatcherThreadFactory
                                                               : messageDispatchThreadFactory();
    for (int32_t i = 0; i < dispatch->numberOfMessageDispatchers; ++i) {
        auto t = factory.newThread([this] { dispatchLoop(); }, u"Message dispatcher");
        dispatchers_.push_back(t);
        t->start();
    }
    executor_ = async->executor;
    runtime_.add(u"handler.async.executor", executor_);
}

MessageBus::~MessageBus() {
    shutdown();
    // The dispatchers use this object's members, so they must end before those are destroyed.
    for (auto& t : dispatchers_) t->join();
}

void MessageBus::dispatchLoop() {
    markBusThread();
    for (;;) {
        Ref<MessagePublication> publication;
        try {
            auto next = pendingMessages_->take();
            if (!next) return;  // stopped
            publication = std::move(*next);
            publication->execute();
        } catch (const ruv::InterruptedError&) {
            return;
        } catch (...) {
            handlePublicationError(
                PublicationError(std::current_exception(), u"Error in asynchronous dispatch", publication.get()));
        }
        // Reached after a normal run and after a reported error alike, so a failing publication
        // does not hold up awaitQuiet. The reference is null when take itself threw, and then
        // there is nothing to count off.
        if (publication) unfinished_.fetch_sub(1);
    }
}

bool MessageBus::awaitQuiet(std::chrono::milliseconds limit) const {
    // A handler run by a dispatcher would wait here for its own publication, which stays counted
    // until the handler returns.
    if (onBusThread()) return false;
    const auto until = std::chrono::steady_clock::now() + limit;
    // The two counts belong to different threads and a handler may publish again:
    // quiet is both at zero at one look.
    for (;;) {
        // The second read of unfinished_ catches a handler task that publishes in between: the
        // first read gives 0, the task queues a publication and ends, the executor is idle, and
        // the second read gives 1.
        if (unfinished_.load() == 0 && executor_->isIdle() && unfinished_.load() == 0) return true;
        // Tested after the counts, so a limit of 0 still gets one look and can return true.
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void MessageBus::shutdown() {
    pendingMessages_->stop();
    executor_->shutdown();
}

void MessageBus::subscribe(const Ref<Object>& listener) { subscriptionManager_->subscribe(listener); }

bool MessageBus::unsubscribe(const Ref<Object>& listener) { return subscriptionManager_->unsubscribe(listener); }

void MessageBus::addErrorHandler(const Ref<IPublicationErrorHandler>& handler) {
    std::lock_guard lock(lock_);
    errorHandlers_->add(handler);
}

std::vector<Ref<Subscription>> MessageBus::getSubscriptionsByMessageType(const ruv::Class& messageType) {
    return subscriptionManager_->getSubscriptionsByMessageType(messageType);
}

Ref<MessagePublication> MessageBus::createMessagePublication(const Ref<Object>& message) {
    ruv::requireNonNull(message, u"message");
    auto subscriptions = getSubscriptionsByMessageType(message->getClass());
    const Object& sent = *message;
    // The type test stops the wrapping after one step: a DeadMessage without subscriptions goes
    // out with an empty list instead of being wrapped in another.
    if (subscriptions.empty() && typeid(sent) != typeid(DeadMessage)) {
        return publicationFactory_->createPublication(
            runtime_, getSubscriptionsByMessageType(ruv::Class::of<DeadMessage>()), ruv::make<DeadMessage>(message));
    }
    return publicationFactory_->createPublication(runtime_, std::move(subscriptions), message);
}

// Failures while building the publication are reported to the error handlers too, not thrown to
// the caller; publishAsync lets those through.
void MessageBus::publish(const Ref<Object>& message) {
    try {
        createMessagePublication(message)->execute();
    } catch (...) {
        handlePublicationError(
            PublicationError(std::current_exception(), u"Error during publication of message", nullptr, nullptr, message));
    }
}

Ref<MessagePublication> MessageBus::publishAsync(const Ref<Object>& message) {
    // Subscriptions are looked up here, on the calling thread, not when a dispatcher gets to the
    // message.
    auto publication = createMessagePublication(message);
    addAsynchronousPublication(publication);
    return publication;
}

Ref<MessagePublication> MessageBus::publishAsync(const Ref<Object>& message, std::chrono::milliseconds timeout) {
    auto publication = createMessagePublication(message);
    addAsynchronousPublication(publication, timeout);
    return publication;
}

void MessageBus::addAsynchronousPublication(const Ref<MessagePublication>& publication) {
    // Counted before queueing: a dispatcher may finish the publication before put returns, and
    // counting afterwards would let awaitQuiet see 0 with work still queued. Each failure path
    // takes the count back.
    unfinished_.fetch_add(1);
    try {
        pendingMessages_->put(publication);
        // Only from Initial: a dispatcher may already be running it.
        publication->markScheduled();
    } catch (const ruv::InterruptedError&) {
        unfinished_.fetch_sub(1);
        handlePublicationError(PublicationError(std::current_exception(),
                                                u"Error while adding an asynchronous message publication",
                                                publication.get()));
    }
}

void MessageBus::addAsynchronousPublication(const Ref<MessagePublication>& publication,
                                            std::chrono::milliseconds timeout) {
    unfinished_.fetch_add(1);
    try {
        // When offer returns false the publication was not queued; the caller still receives it,
        // but it is never marked scheduled.
        if (pendingMessages_->offer(publication, timeout.count()))
            publication->markScheduled();
        else
            unfinished_.fetch_sub(1);
    } catch (const ruv::InterruptedError&) {
        unfinished_.fetch_sub(1);
        handlePublicationError(PublicationError(std::current_exception(),
                                                u"Error while adding an asynchronous message publication",
                                                publication.get()));
    }
}

}  // namespace velmoria::shell::bus
