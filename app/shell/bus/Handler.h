#pragma once
// How listeners declare their handlers: annotation objects placed on methods and
// classes registered with the reflection registry (see docs/CONVENTIONS.md, "Event
// bus"), and the descriptions the bus reads from them.

#include "app/shell/bus/Publication.h"

#include "engine/utils/lang/Class.h"
#include "engine/utils/reflect/Members.h"

#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace velmoria::shell::bus {

using MethodInfo = ruv::utils::reflect::MethodInfo;

enum class Invoke : uint8_t { Synchronously, Asynchronously };
enum class References : uint8_t { Strong, Weak };

class MessageHandler;

class IMessageFilter : public ruv::Object {
public:
    virtual bool accepts(const ruv::Ref<ruv::Object>& message, const MessageHandler& metadata) = 0;
};

// One message filter declaration: the type of the filter, made once per bus through
// its registered no-argument constructor.
class Filter : public ruv::Object {
public:
    explicit Filter(const ruv::Class& value) : value(&value) {}
    template <class F>
    static ruv::Ref<Filter> of() {
        return ruv::make<Filter>(ruv::Class::of<F>());
    }
    const ruv::Class* value;
};

// Marks a method as a handler. Defaults: synchronous, priority 0, subtypes accepted,
// enabled, called through ReflectiveHandlerInvocation.
class Handler : public ruv::Object {
public:
    Handler();
    std::vector<ruv::Ref<Filter>> filters;
    ruv::String condition = u"";
    Invoke delivery = Invoke::Synchronously;
    int32_t priority = 0;
    bool rejectSubtypes = false;
    bool enabled = true;
    // A registered IHandlerInvocation type with a constructor taking Ref<SubscriptionContext>.
    const ruv::Class* invocation;

    // Fluent forms for registration lists: handler().withPriority(20).
    ruv::Ref<Handler> withPriority(int32_t p) { priority = p; return this; }
    ruv::Ref<Handler> withRejectSubtypes(bool r = true) { rejectSubtypes = r; return this; }
    ruv::Ref<Handler> withEnabled(bool e) { enabled = e; return this; }
    ruv::Ref<Handler> withDelivery(Invoke d) { delivery = d; return this; }
    ruv::Ref<Handler> withCondition(const ruv::String& c) { condition = c; return this; }
    ruv::Ref<Handler> withFilter(ruv::Ref<Filter> f) { filters.push_back(std::move(f)); return this; }
    ruv::Ref<Handler> withInvocation(const ruv::Class& type) { invocation = &type; return this; }
};

inline ruv::Ref<Handler> handler() { return ruv::make<Handler>(); }

// On a listener class (inherited by subclasses): how subscriptions hold its objects.
class Listener : public ruv::Object {
public:
    explicit Listener(References references = References::Weak) : references(references) {}
    References references;
};

// The handler receives a MessageEnvelope and handles these message types.
class Enveloped : public ruv::Object {
public:
    explicit Enveloped(std::vector<const ruv::Class*> messages) : messages(std::move(messages)) {}
    std::vector<const ruv::Class*> messages;
};

// Calls of the handler on one listener object never overlap.
class Synchronized : public ruv::Object {};

class MessageListener;

// The description of one handler.
class MessageHandler : public ruv::Object {
public:
    struct Properties {
        const MethodInfo* handler = nullptr;
        std::vector<ruv::Ref<IMessageFilter>> filter;
        ruv::String condition;
        int32_t priority = 0;
        const ruv::Class* invocation = nullptr;
        Invoke invocationMode = Invoke::Synchronously;
        bool envelope = false;
        std::vector<const ruv::Class*> messages;
        bool isSynchronized = false;
        MessageListener* listener = nullptr;
        bool subtypes = true;

        static Properties Create(const MethodInfo* handler, const Handler& declaration,
                                 std::vector<ruv::Ref<IMessageFilter>> filters, MessageListener* listenerConfig);
    };

    explicit MessageHandler(const Properties& properties);

    bool isSynchronized() const noexcept { return isSynchronized_; }
    bool useStrongReferences() const;
    bool isFromListener(const ruv::Class& listener) const;
    bool isAsynchronous() const noexcept { return invocationMode_ == Invoke::Asynchronously; }
    bool isFiltered() const;
    int32_t getPriority() const noexcept { return priority_; }
    const MethodInfo* getHandler() const noexcept { return handler_; }
    const std::vector<ruv::Ref<IMessageFilter>>& getFilter() const noexcept { return filter_; }
    const ruv::String& getCondition() const noexcept { return condition_; }
    const std::vector<const ruv::Class*>& getHandledMessages() const noexcept { return handledMessages_; }
    bool isEnveloped() const noexcept { return isEnvelope_; }
    const ruv::Class* getHandlerInvocation() const noexcept { return invocation_; }
    bool handlesMessage(const ruv::Class& messageType) const;
    bool acceptsSubtypes() const noexcept { return acceptsSubtypes_; }

    static ruv::String cleanEL(const ruv::String& condition);

private:
    const MethodInfo* handler_;
    std::vector<ruv::Ref<IMessageFilter>> filter_;
    ruv::String condition_;
    int32_t priority_;
    const ruv::Class* invocation_;
    Invoke invocationMode_;
    bool isEnvelope_;
    bool acceptsSubtypes_;
    MessageListener* listenerConfig_;  // owns this handler
    bool isSynchronized_;
    std::vector<const ruv::Class*> handledMessages_;
};

// The description of one listener class: its handlers.
class MessageListener : public ruv::Object {
public:
    MessageListener(const ruv::Class& listenerDefinition, ruv::Ref<Listener> listenerAnnotation)
        : listenerAnnotation_(std::move(listenerAnnotation)), listenerDefinition_(&listenerDefinition) {}

    bool isFromListener(const ruv::Class& listener) const { return listenerDefinition_ == &listener; }
    bool useStrongReferences() const {
        return listenerAnnotation_ && listenerAnnotation_->references == References::Strong;
    }
    MessageListener& addHandlers(const std::vector<ruv::Ref<MessageHandler>>& handlers);
    void addHandler(ruv::Ref<MessageHandler> handler) { handlers_.push_back(std::move(handler)); }
    const std::vector<ruv::Ref<MessageHandler>>& getHandlers() const noexcept { return handlers_; }
    std::vector<ruv::Ref<MessageHandler>> getHandlers(const std::function<bool(const MessageHandler&)>& filter) const;
    bool handles(const ruv::Class& messageType) const;
    const ruv::Class& getListerDefinition() const noexcept { return *listenerDefinition_; }
    static std::function<bool(const MessageHandler&)> ForMessage(const ruv::Class& messageType);

private:
    std::vector<ruv::Ref<MessageHandler>> handlers_;
    ruv::Ref<Listener> listenerAnnotation_;
    const ruv::Class* listenerDefinition_;
};

// Reads handler declarations of listener classes; keeps one filter object per filter type.
class MetadataReader {
public:
    virtual ~MetadataReader() = default;
    ruv::Ref<MessageListener> getMessageListener(const ruv::Class& listenerClass);

private:
    std::vector<ruv::Ref<IMessageFilter>> getFilter(const Handler& declaration);
    static bool isValidMessageHandler(const MethodInfo& handler);

    std::shared_mutex filterLock_;
    std::unordered_map<const ruv::Class*, ruv::Ref<IMessageFilter>> filterCache_;
};

// Registers the bus's own types (annotations, wrapper messages, invocations) with the
// reflection registry; runs before any listener subscribes. Safe to call again.
void registerBusClasses();

}  // namespace velmoria::shell::bus
