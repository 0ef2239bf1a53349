#include "app/shell/bus/Subscription.h"

#include "app/shell/bus/ReflectionUtils.h"

#include "engine/utils/reflect/Any.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace velmoria::shell::bus {

using ruv::Class;
using ruv::Object;
using ruv::Ref;
using ruv::String;

Uuid Uuid::randomUUID() {
    std::random_device rd;
    uint64_t hi = (static_cast<uint64_t>(rd()) << 32) | rd();
    uint64_t lo = (static_cast<uint64_t>(rd()) << 32) | rd();
    hi = (hi & ~0xF000ULL) | 0x4000ULL;                         // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // IETF variant
    return {static_cast<int64_t>(hi), static_cast<int64_t>(lo)};
}

String Uuid::toString() const {
    static const char* digits = "0123456789abcdef";
    auto hex = [](uint64_t v, int from, int count, std::string& out) {
        for (int i = from + count - 1; i >= from; --i) out += digits[(v >> (i * 4)) & 0xF];
    };
    std::string s;
    auto hi = static_cast<uint64_t>(mostSigBits);
    auto lo = static_cast<uint64_t>(leastSigBits);
    hex(hi, 8, 8, s);
    s += '-';
    hex(hi, 4, 4, s);
    s += '-';
    hex(hi, 0, 4, s);
    s += '-';
    hex(lo, 12, 4, s);
    s += '-';
    hex(lo, 0, 12, s);
    return String(s.c_str());
}

int Uuid::compareTo(const Uuid& o) const {
    if (mostSigBits != o.mostSigBits) return mostSigBits < o.mostSigBits ? -1 : 1;
    if (leastSigBits != o.leastSigBits) return leastSigBits < o.leastSigBits ? -1 : 1;
    return 0;
}

Subscription::Subscription(Ref<SubscriptionContext> context, Ref<IMessageDispatcher> dispatcher,
                           std::unique_ptr<AbstractConcurrentSet> listeners)
    : id_(Uuid::randomUUID()),
      context_(std::move(context)),
      dispatcher_(std::move(dispatcher)),
      listeners_(std::move(listeners)) {}

bool Subscription::belongsTo(const Class& listener) const {
    return context_->getHandlerMetadata().isFromListener(listener);
}

bool Subscription::handlesMessageType(const Class& messageType) const {
    return context_->getHandlerMetadata().handlesMessage(messageType);
}

const std::vector<const Class*>& Subscription::getHandledMessageTypes() const {
    return context_->getHandlerMetadata().getHandledMessages();
}

int32_t Subscription::getPriority() const { return context_->getHandlerMetadata().getPriority(); }

void Subscription::publish(MessagePublication& publication, const Ref<Object>& message) {
    if (listeners_->hasElements()) dispatcher_->dispatch(publication, message, *listeners_);
}

int Subscription::SubscriptionByPriorityDesc(const Subscription& a, const Subscription& b) {
    if (a.getPriority() != b.getPriority()) return a.getPriority() > b.getPriority() ? -1 : 1;
    return -a.id_.compareTo(b.id_);
}

Ref<Subscription> SubscriptionFactory::createSubscription(BusRuntime& runtime, const Ref<MessageHandler>& handler) {
    try {
        auto errors = runtime.getAs<ErrorHandlerList>(u"error.handlers");
        auto context = ruv::make<SubscriptionContext>(runtime, handler, std::move(errors));
        auto invocation = buildInvocationForHandler(context);
        auto dispatcher = buildDispatcher(context, std::move(invocation));
        std::unique_ptr<AbstractConcurrentSet> listeners;
        if (handler->useStrongReferences()) listeners = std::make_unique<StrongConcurrentSet>();
        else listeners = std::make_unique<WeakConcurrentSet>();
        return ruv::make<Subscription>(context, std::move(dispatcher), std::move(listeners));
    } catch (...) {
        throw MessageBusException(std::current_exception());
    }
}

Ref<IHandlerInvocation> SubscriptionFactory::buildInvocationForHandler(const Ref<SubscriptionContext>& context) {
    Ref<IHandlerInvocation> invocation = createBaseHandlerInvocation(context);
    const MessageHandler& h = context->getHandlerMetadata();
    if (h.isSynchronized()) invocation = ruv::make<SynchronizedHandlerInvocation>(std::move(invocation));
    if (h.isAsynchronous()) invocation = ruv::make<AsynchronousHandlerInvocation>(std::move(invocation));
    return invocation;
}

Ref<IMessageDispatcher> SubscriptionFactory::buildDispatcher(const Ref<SubscriptionContext>& context,
                                                             Ref<IHandlerInvocation> invocation) {
    Ref<IMessageDispatcher> dispatcher = ruv::make<MessageDispatcher>(context, std::move(invocation));
    const MessageHandler& h = context->getHandlerMetadata();
    if (h.isEnveloped()) dispatcher = ruv::make<EnvelopedMessageDispatcher>(std::move(dispatcher));
    if (h.isFiltered()) dispatcher = ruv::make<FilteredMessageDispatcher>(std::move(dispatcher));
    return dispatcher;
}

Ref<IHandlerInvocation> SubscriptionFactory::createBaseHandlerInvocation(const Ref<SubscriptionContext>& context) {
    const Class& type = *context->getHandlerMetadata().getHandlerInvocation();
    const Class& contextType = Class::of<SubscriptionContext>();
    const ruv::utils::reflect::CtorInfo* ctor = nullptr;
    for (const auto* c : type.getDeclaredCtorInfos()) {
        if (c->parameterTypes.size() == 1 && c->parameterTypes[0] == &contextType) ctor = c;
    }
    if (!ctor)
        throw MessageBusException(u"The provided handler invocation did not specify the necessary constructor " +
                                  type.getSimpleName() + u"(SubscriptionContext);");
    Ref<IHandlerInvocation> made;
    try {
        const ruv::utils::reflect::Any args[1] = {ruv::utils::reflect::Any(context)};
        made = ruv::dynamicRef<IHandlerInvocation>(ctor->newInstance(args).getObject());
    } catch (...) {
        throw MessageBusException(u"Could not instantiate the provided handler invocation " + type.getSimpleName(),
                                  std::current_exception());
    }
    if (!made)
        throw MessageBusException(u"Could not instantiate the provided handler invocation " + type.getSimpleName());
    return made;
}

SubscriptionManager::SubscriptionManager(std::shared_ptr<MetadataReader> metadataReader,
                                         std::shared_ptr<SubscriptionFactory> subscriptionFactory, BusRuntime& runtime)
    : metadataReader_(std::move(metadataReader)), subscriptionFactory_(std::move(subscriptionFactory)), runtime_(runtime) {
    subscriptionsPerListener_.reserve(50);
    subscriptionsPerMessage_.reserve(50);
}

SubscriptionManager::Subscriptions SubscriptionManager::getSubscriptionsByListener(const Class& listenerClass) const {
    auto it = subscriptionsPerListener_.find(&listenerClass);
    return it == subscriptionsPerListener_.end() ? nullptr : it->second;
}

bool SubscriptionManager::isKnownNonListener(const Class& listenerClass) const {
    std::shared_lock lock(nonListenersLock_);
    return nonListeners_.count(&listenerClass) != 0;
}

void SubscriptionManager::addMessageTypeSubscription(const Class& messageType, const Ref<Subscription>& subscription) {
    subscriptionsPerMessage_[&messageType].push_back(subscription);
}

void SubscriptionManager::subscribe(const Ref<Object>& listener) {
    if (!listener) return;
    try {
        const Class& cls = listener->getClass();
        if (isKnownNonListener(cls)) return;
        Subscriptions existing;
        {
            std::shared_lock lock(readWriteLock_);
            existing = getSubscriptionsByListener(cls);
        }
        if (existing) {
            for (const auto& s : *existing) s->subscribe(listener);
            return;
        }
        auto description = metadataReader_->getMessageListener(cls);
        if (description->getHandlers().empty()) {
            std::unique_lock lock(nonListenersLock_);
            nonListeners_.insert(&cls);
            return;
        }
        auto made = std::make_shared<std::vector<Ref<Subscription>>>();
        for (const auto& h : description->getHandlers())
            made->push_back(subscriptionFactory_->createSubscription(runtime_, h));

        std::unique_lock lock(readWriteLock_);
        existing = getSubscriptionsByListener(cls);
        if (existing) {
            // Another thread registered the class meanwhile: keep its subscriptions.
            for (const auto& s : *existing) s->subscribe(listener);
            return;
        }
        for (const auto& s : *made) {
            s->subscribe(listener);
            for (const Class* t : s->getHandledMessageTypes()) addMessageTypeSubscription(*t, s);
        }
        subscriptionsPerListener_.emplace(&cls, std::move(made));
    } catch (...) {
        throw ruv::RuntimeError(std::current_exception());
    }
}

bool SubscriptionManager::unsubscribe(const Ref<Object>& listener) {
    if (!listener) return false;
    Subscriptions subs;
    {
        std::shared_lock lock(readWriteLock_);
        subs = getSubscriptionsByListener(listener->getClass());
    }
    if (!subs) return false;
    bool all = true;
    for (const auto& s : *subs) all = s->unsubscribe(listener.get()) && all;
    return all;
}

std::vector<Ref<Subscription>> SubscriptionManager::getSubscriptionsByMessageType(const Class& messageType) {
    std::vector<Ref<Subscription>> out;
    auto supers = ReflectionUtils::getSuperclasses(messageType);
    {
        std::shared_lock lock(readWriteLock_);
        auto exact = subscriptionsPerMessage_.find(&messageType);
        if (exact != subscriptionsPerMessage_.end()) out = exact->second;
        for (const Class* super : supers) {
            auto it = subscriptionsPerMessage_.find(super);
            if (it == subscriptionsPerMessage_.end()) continue;
            for (const auto& s : it->second)
                if (s->handlesMessageType(messageType)) out.push_back(s);
        }
    }
    std::sort(out.begin(), out.end(), [](const Ref<Subscription>& a, const Ref<Subscription>& b) {
        return Subscription::SubscriptionByPriorityDesc(*a, *b) < 0;
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace velmoria::shell::bus
