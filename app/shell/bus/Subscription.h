#pragma once
// Subscriptions (one handler of one listener class, with the listeners that receive
// it) and the manager that keeps them by listener class and by message type.

#include "app/shell/bus/Dispatch.h"

#include <array>
#include <memory>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

namespace velmoria::shell::bus {

// A random version-4 UUID (from std::random_device), as two signed 64-bit halves.
struct Uuid {
    int64_t mostSigBits = 0;
    int64_t leastSigBits = 0;
    static Uuid randomUUID();
    ruv::String toString() const;
    int compareTo(const Uuid& o) const;
};

class Subscription : public ruv::Object {
public:
    Subscription(ruv::Ref<SubscriptionContext> context, ruv::Ref<IMessageDispatcher> dispatcher,
                 std::unique_ptr<AbstractConcurrentSet> listeners);

    bool belongsTo(const ruv::Class& listener) const;
    bool contains(const ruv::Object* listener) const { return listeners_->contains(listener); }
    bool handlesMessageType(const ruv::Class& messageType) const;
    const std::vector<const ruv::Class*>& getHandledMessageTypes() const;
    void publish(MessagePublication& publication, const ruv::Ref<ruv::Object>& message);
    int32_t getPriority() const;
    void subscribe(const ruv::Ref<ruv::Object>& listener) { listeners_->add(listener); }
    bool unsubscribe(const ruv::Object* listener) { return listeners_->remove(listener); }
    int32_t size() const { return listeners_->size(); }
    const Uuid& getId() const noexcept { return id_; }
    SubscriptionContext& getContext() const noexcept { return *context_; }

    // Higher priority first; equal priorities by descending id. Negative, 0 or positive.
    static int SubscriptionByPriorityDesc(const Subscription& a, const Subscription& b);

private:
    Uuid id_;
    ruv::Ref<SubscriptionContext> context_;
    ruv::Ref<IMessageDispatcher> dispatcher_;
    std::unique_ptr<AbstractConcurrentSet> listeners_;
};

class SubscriptionFactory {
public:
    virtual ~SubscriptionFactory() = default;
    // MessageBusException wrapping whatever fails.
    virtual ruv::Ref<Subscription> createSubscription(BusRuntime& runtime, const ruv::Ref<MessageHandler>& handler);

protected:
    ruv::Ref<IHandlerInvocation> buildInvocationForHandler(const ruv::Ref<SubscriptionContext>& context);
    ruv::Ref<IMessageDispatcher> buildDispatcher(const ruv::Ref<SubscriptionContext>& context,
                                                 ruv::Ref<IHandlerInvocation> invocation);
    ruv::Ref<IHandlerInvocation> createBaseHandlerInvocation(const ruv::Ref<SubscriptionContext>& context);
};

class SubscriptionManager {
public:
    SubscriptionManager(std::shared_ptr<MetadataReader> metadataReader,
                        std::shared_ptr<SubscriptionFactory> subscriptionFactory, BusRuntime& runtime);
    virtual ~SubscriptionManager() = default;

    // Failures reach the caller as RuntimeError with the first error as cause.
    void subscribe(const ruv::Ref<ruv::Object>& listener);
    bool unsubscribe(const ruv::Ref<ruv::Object>& listener);
    // Matching subscriptions of the type and its supertypes, in delivery order.
    std::vector<ruv::Ref<Subscription>> getSubscriptionsByMessageType(const ruv::Class& messageType);

private:
    using Subscriptions = std::shared_ptr<const std::vector<ruv::Ref<Subscription>>>;
    Subscriptions getSubscriptionsByListener(const ruv::Class& listenerClass) const;
    bool isKnownNonListener(const ruv::Class& listenerClass) const;
    void addMessageTypeSubscription(const ruv::Class& messageType, const ruv::Ref<Subscription>& subscription);

    std::shared_ptr<MetadataReader> metadataReader_;
    std::shared_ptr<SubscriptionFactory> subscriptionFactory_;
    BusRuntime& runtime_;
    std::unordered_map<const ruv::Class*, Subscriptions> subscriptionsPerListener_;
    std::unordered_map<const ruv::Class*, std::vector<ruv::Ref<Subscription>>> subscriptionsPerMessage_;
    mutable std::shared_mutex nonListenersLock_;
    std::unordered_set<const ruv::Class*> nonListeners_;
    mutable std::shared_mutex readWriteLock_;
};

class ISubscriptionManagerProvider {
public:
    virtual ~ISubscriptionManagerProvider() = default;
    virtual std::unique_ptr<SubscriptionManager> createManager(std::shared_ptr<MetadataReader> reader,
                                                               std::shared_ptr<SubscriptionFactory> factory,
                                                               BusRuntime& runtime) = 0;
};

class SubscriptionManagerProvider : public ISubscriptionManagerProvider {
public:
    std::unique_ptr<SubscriptionManager> createManager(std::shared_ptr<MetadataReader> reader,
                                                       std::shared_ptr<SubscriptionFactory> factory,
                                                       BusRuntime& runtime) override {
        return std::make_unique<SubscriptionManager>(std::move(reader), std::move(factory), runtime);
    }
};

}  // namespace velmoria::shell::bus
