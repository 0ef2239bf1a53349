#pragma once
// The publish/subscribe message bus: synchronous publication on the caller's thread,
// asynchronous publication through a pending queue served by dispatcher threads, and
// error reporting to registered error handlers. Handlers are declared as described in
// docs/CONVENTIONS.md, "Event bus".

#include "app/shell/bus/Executor.h"
#include "app/shell/bus/Subscription.h"

#include <atomic>
#include <chrono>
#include <typeindex>
#include <unordered_map>

namespace velmoria::shell::bus {

class Feature {
public:
    virtual ~Feature() = default;
};

namespace feature {

class SyncPubSub : public Feature {
public:
    static std::shared_ptr<SyncPubSub> Default();
    std::shared_ptr<MetadataReader> metadataReader;
    std::shared_ptr<MessagePublication::Factory> publicationFactory;
    std::shared_ptr<SubscriptionFactory> subscriptionFactory;
    std::shared_ptr<ISubscriptionManagerProvider> subscriptionManagerProvider;

    SyncPubSub& setMetadataReader(std::shared_ptr<MetadataReader> r) { metadataReader = std::move(r); return *this; }
    SyncPubSub& setPublicationFactory(std::shared_ptr<MessagePublication::Factory> f) {
        publicationFactory = std::move(f);
        return *this;
    }
    SyncPubSub& setSubscriptionFactory(std::shared_ptr<SubscriptionFactory> f) {
        subscriptionFactory = std::move(f);
        return *this;
    }
    SyncPubSub& setSubscriptionManagerProvider(std::shared_ptr<ISubscriptionManagerProvider> p) {
        subscriptionManagerProvider = std::move(p);
        return *this;
    }
};

class AsynchronousHandlerInvocation : public Feature {
public:
    // Core size N, maximum 2 x N (N: the processor count), one minute keep-alive.
    static std::shared_ptr<AsynchronousHandlerInvocation> Default();
    static std::shared_ptr<AsynchronousHandlerInvocation> Default(int32_t minThreads, int32_t maxThreads);
    std::shared_ptr<HandlerExecutor> executor;
    AsynchronousHandlerInvocation& setExecutor(std::shared_ptr<HandlerExecutor> e) { executor = std::move(e); return *this; }
};

class AsynchronousMessageDispatch : public Feature {
public:
    using Queue = BlockingQueue<ruv::Ref<MessagePublication>>;
    // Two dispatchers over one queue of capacity 2,147,483,647.
    static std::shared_ptr<AsynchronousMessageDispatch> Default();
    int32_t numberOfMessageDispatchers = 2;
    std::shared_ptr<Queue> pendingMessages;
    ThreadFactory* dispatcherThreadFactory = nullptr;

    AsynchronousMessageDispatch& setNumberOfMessageDispatchers(int32_t n) { numberOfMessageDispatchers = n; return *this; }
    AsynchronousMessageDispatch& setPendingMessages(std::shared_ptr<Queue> q) { pendingMessages = std::move(q); return *this; }
    AsynchronousMessageDispatch& setDispatcherThreadFactory(ThreadFactory* f) { dispatcherThreadFactory = f; return *this; }
};

}  // namespace feature

class ConfigurationErrorHandler {
public:
    virtual ~ConfigurationErrorHandler() = default;
};

// One feature per feature type; a second of the same type replaces the first.
class BusConfiguration {
public:
    static BusConfiguration SyncAsync();
    template <class F>
    std::shared_ptr<F> getFeature() const {
        auto it = features_.find(std::type_index(typeid(F)));
        return it == features_.end() ? nullptr : std::static_pointer_cast<F>(it->second);
    }
    template <class F>
    BusConfiguration& addFeature(std::shared_ptr<F> feature) {
        features_[std::type_index(typeid(F))] = std::move(feature);
        return *this;
    }
    // Accepted and ignored.
    BusConfiguration& addErrorHandler(ConfigurationErrorHandler*) { return *this; }

private:
    std::unordered_map<std::type_index, std::shared_ptr<Feature>> features_;
};

class MessageBus;

class SyncAsyncPostCommand {
public:
    SyncAsyncPostCommand(MessageBus& bus, ruv::Ref<ruv::Object> message) : messageBus_(bus), message_(std::move(message)) {}
    void now();
    ruv::Ref<MessagePublication> asynchronously();
    ruv::Ref<MessagePublication> asynchronously(std::chrono::milliseconds timeout);

private:
    MessageBus& messageBus_;
    ruv::Ref<ruv::Object> message_;
};

class MessageBus : public ruv::Object, public PubSubSupport {
public:
    // The configuration must hold the three features (StateError otherwise).
    explicit MessageBus(const BusConfiguration& configuration);
    MessageBus() : MessageBus(BusConfiguration::SyncAsync()) {}
    // Shuts the bus down and waits for its dispatchers; never from one of its own handlers.
    ~MessageBus() override;

    void subscribe(const ruv::Ref<ruv::Object>& listener) override;
    bool unsubscribe(const ruv::Ref<ruv::Object>& listener) override;
    void publish(const ruv::Ref<ruv::Object>& message) override;
    ruv::Ref<MessagePublication> publishAsync(const ruv::Ref<ruv::Object>& message);
    ruv::Ref<MessagePublication> publishAsync(const ruv::Ref<ruv::Object>& message, std::chrono::milliseconds timeout);
    SyncAsyncPostCommand post(const ruv::Ref<ruv::Object>& message) { return SyncAsyncPostCommand(*this, message); }

    void addErrorHandler(const ruv::Ref<IPublicationErrorHandler>& handler);
    // Live: later registrations show through it.
    const ErrorHandlerList& getRegisteredErrorHandlers() const { return *errorHandlers_; }
    bool hasPendingMessages() const { return !pendingMessages_->isEmpty(); }
    HandlerExecutor& getExecutor() const { return *executor_; }
    void shutdown();
    // Waits, at most `limit`, until no asynchronous publication is queued or running and
    // no handler task is left: the bus's users are done before what they use goes (a
    // quit closes the storage after it). False on time-out, and at once on a bus thread.
    bool awaitQuiet(std::chrono::milliseconds limit) const;
    BusRuntime& getRuntime() override { return runtime_; }

    ruv::Ref<MessagePublication> createMessagePublication(const ruv::Ref<ruv::Object>& message);
    std::vector<ruv::Ref<Subscription>> getSubscriptionsByMessageType(const ruv::Class& messageType);
    void handlePublicationError(const PublicationError& error) const { errorHandlers_->report(error); }
    const MessagePublication::Factory& getPublicationFactory() const { return *publicationFactory_; }

private:
    void addAsynchronousPublication(const ruv::Ref<MessagePublication>& publication);
    void addAsynchronousPublication(const ruv::Ref<MessagePublication>& publication, std::chrono::milliseconds timeout);
    void dispatchLoop();

    std::shared_ptr<ErrorHandlerList> errorHandlers_;
    BusRuntime runtime_;
    std::shared_ptr<MessagePublication::Factory> publicationFactory_;
    std::unique_ptr<SubscriptionManager> subscriptionManager_;
    std::shared_ptr<feature::AsynchronousMessageDispatch::Queue> pendingMessages_;
    std::vector<ruv::Ref<ruv::Thread>> dispatchers_;
    std::shared_ptr<HandlerExecutor> executor_;
    std::atomic<int64_t> unfinished_{0};  // asynchronous publications queued or running
    std::mutex lock_;  // the bus object's own lock
};

}  // namespace velmoria::shell::bus
