/*
 * Turns annotated listener classes into the handler metadata that subscriptions are built from.
 * The reader collects a class's annotated methods, discards overridden, disabled and malformed
 * ones, resolves their filters, and bundles the rest into a MessageListener. Each handler goes
 * through Properties::Create, which merges declaration and method, and then the MessageHandler
 * constructor, which rejects incomplete properties. registerBusClasses enters the bus's
 * annotations, events and creatable classes in the reflection registry on which these lookups
 * rely.
 */
#include "app/shell/bus/Handler.h"

#include "app/shell/bus/Dispatch.h"
#include "app/shell/bus/ReflectionUtils.h"

#include "engine/utils/reflect/ClassReflection.h"
#include "engine/utils/reflect/Define.h"

#include <cstdio>
#include <mutex>

namespace velmoria::shell::bus {

using ruv::Class;
using ruv::Object;
using ruv::Ref;
using ruv::String;

// A declaration that names no invocation gets the reflective one, which registerBusClasses
// registers with a constructor taking the subscription context.
Handler::Handler() : invocation(&Class::of<ReflectiveHandlerInvocation>()) {}

// Merges a handler's declaration with what the method itself says. The listener pointer is stored
// without ownership, so the listener must outlive the handler.
MessageHandler::Properties MessageHandler::Properties::Create(const MethodInfo* handler, const Handler& declaration,
                                                              std::vector<Ref<IMessageFilter>> filters,
                                                              MessageListener* listenerConfig) {
    if (!handler) throw ruv::ArgumentError(u"The message handler configuration may not be null");
    Properties p;
    p.handler = handler;
    // An enveloped method has the envelope as its parameter, so the message types must come from
    // the annotation. Otherwise the single parameter's type is the message type. With neither,
    // messages stays empty and the MessageHandler constructor throws.
    if (auto env = ReflectionUtils::getAnnotation<Enveloped>(*handler)) {
        p.messages = env->messages;
        p.envelope = true;
    } else if (!handler->parameterTypes.empty()) {
        p.messages = {handler->parameterTypes[0]};
    }
    p.filter = std::move(filters);
    if (!declaration.condition.isEmpty()) {
        // Fails while the handler is being read, rather than silently rejecting every message
        // later.
        if (!ElFilter::isELAvailable())
            throw ruv::StateError(u"A handler uses an EL filter but no EL implementation is available.");
        p.filter.push_back(ruv::make<ElFilter>());
    }
    p.condition = cleanEL(declaration.condition);
    p.priority = declaration.priority;
    p.invocation = declaration.invocation;
    p.invocationMode = declaration.delivery;
    p.subtypes = !declaration.rejectSubtypes;
    p.listener = listenerConfig;
    p.isSynchronized = ReflectionUtils::getAnnotation<Synchronized>(*handler) != nullptr;
    return p;
}

// Wraps a bare expression: "a > 1" becomes "${a > 1}", and null or empty text becomes "${}". Text
// that already starts with "${" or "#{" is returned as it came; trimming serves only the test, so
// surrounding blanks are kept.
String MessageHandler::cleanEL(const String& condition) {
    String c = condition.isNull() ? String(u"") : condition;
    String t = c.trim();
    if (t.startsWith(u"${") || t.startsWith(u"#{")) return c;
    return u"${" + c + u"}";
}

namespace {
// Throws for a required property that is absent; it never returns.
[[noreturn]] void missing(const char16_t* key, const char16_t* type) {
    throw ruv::ArgumentError(String(u"Property ") + key + u" was expected to be not null and of type " + type +
                             u" but was: null");
}
}  // namespace

MessageHandler::MessageHandler(const Properties& p)
    : handler_(p.handler),
      filter_(p.filter),
      condition_(p.condition),
      priority_(p.priority),
      invocation_(p.invocation),
      invocationMode_(p.invocationMode),
      isEnvelope_(p.envelope),
      acceptsSubtypes_(p.subtypes),
      listenerConfig_(p.listener),
      isSynchronized_(p.isSynchronized),
      handledMessages_(p.messages) {
    // Checked after the members are filled, so a failing check means the object never comes into
    // being. The condition must be non-null but may be empty.
    if (!handler_) missing(u"handler", u"method");
    if (condition_.isNull()) missing(u"condition", u"String");
    if (!invocation_) missing(u"invocation", u"class");
    if (handledMessages_.empty()) missing(u"messages", u"class[]");
    if (!listenerConfig_) missing(u"listener", u"MessageListener");
}

bool MessageHandler::useStrongReferences() const { return listenerConfig_->useStrongReferences(); }
bool MessageHandler::isFromListener(const Class& listener) const { return listenerConfig_->isFromListener(listener); }

bool MessageHandler::isFiltered() const { return !filter_.empty() || !condition_.trim().isEmpty(); }

// Exact identity is enough for a match; subtypes count only if the handler accepts them. A handler
// for PublicationEvent thus also gets a DeadMessage, unless it rejects subtypes.
bool MessageHandler::handlesMessage(const Class& messageType) const {
    for (const Class* handled : handledMessages_) {
        if (handled == &messageType) return true;
        if (acceptsSubtypes_ && handled->isAssignableFrom(messageType)) return true;
    }
    return false;
}

// Appends without looking for duplicates, and returns the listener so calls can be chained.
MessageListener& MessageListener::addHandlers(const std::vector<Ref<MessageHandler>>& handlers) {
    handlers_.insert(handlers_.end(), handlers.begin(), handlers.end());
    return *this;
}

// Keeps the order in which handlers were added. The filter must hold a callable, since an empty
// std::function throws when called.
std::vector<Ref<MessageHandler>> MessageListener::getHandlers(
    const std::function<bool(const MessageHandler&)>& filter) const {
    std::vector<Ref<MessageHandler>> out;
    for (const auto& h : handlers_)
        if (filter(*h)) out.push_back(h);
    return out;
}

bool MessageListener::handles(const Class& messageType) const {
    for (const auto& h : handlers_)
        if (h->handlesMessage(messageType)) return true;
    return false;
}

// The predicate refers to messageType instead of copying it, so the Class must outlive the
// predicate.
std::function<bool(const MessageHandler&)> MessageListener::ForMessage(const Class& messageType) {
    return [&messageType](const MessageHandler& h) { return h.handlesMessage(messageType); };
}

namespace {
bool hasHandler(const MethodInfo& m) { return ReflectionUtils::getAnnotation(m, Class::of<Handler>()) != nullptr; }
}  // namespace

// Tells whether a method can serve as a handler. Apart from a missing annotation, each refusal
// prints its reason and returns false, so one bad method does not stop the rest of the class from
// being read.
bool MetadataReader::isValidMessageHandler(const MethodInfo& handler) {
    if (!hasHandler(handler)) return false;
    if (handler.parameterTypes.size() != 1) {
        std::printf("Found no or more than one parameter in messageHandler [%s]. A messageHandler must define "
                    "exactly one parameter\n",
                    handler.name.toUtf8().c_str());
        return false;
    }
    if (auto env = ReflectionUtils::getAnnotation<Enveloped>(handler)) {
        // The parameter must be MessageEnvelope or a subclass, because the enveloped dispatcher
        // passes an envelope instead of the message.
        if (!Class::of<MessageEnvelope>().isAssignableFrom(*handler.parameterTypes[0])) {
            std::printf("Message envelope configured but no subclass of MessageEnvelope found as parameter\n");
            return false;
        }
        // Without listed types there would be nothing to match messages against, and the
        // MessageHandler constructor would throw.
        if (env->messages.empty()) {
            std::printf("Message envelope configured but message types are missing in messageHandler [%s]\n",
                        handler.name.toUtf8().c_str());
            return false;
        }
    }
    return true;
}

// Returns the filters in declaration order, with one cached instance per filter class. Handlers
// naming the same class therefore share the instance, which may be asked from several threads.
std::vector<Ref<IMessageFilter>> MetadataReader::getFilter(const Handler& declaration) {
    std::vector<Ref<IMessageFilter>> filters;
    for (const auto& decl : declaration.filters) {
        const Class* type = decl->value;
        {
            // The shared lock ends with this block. Holding it down to the exclusive lock below
            // would deadlock, as a shared_mutex cannot be upgraded.
            std::shared_lock lock(filterLock_);
            auto it = filterCache_.find(type);
            if (it != filterCache_.end()) {
                filters.push_back(it->second);
                continue;
            }
        }
        Ref<IMessageFilter> made;
        try {
            // Made with no lock held, so a slow constructor does not hold up other readers.
            made = ruv::utils::reflect::ClassReflection::newObject<IMessageFilter>(*type);
        } catch (...) {
            throw MessageBusException(std::current_exception());
        }
        if (!made) throw MessageBusException(u"Could not create the message filter " + type->getName());
        std::unique_lock lock(filterLock_);
        // Two threads may have made one at once: the first stored wins.
        auto [it, fresh] = filterCache_.emplace(type, made);
        // Uses the stored instance, not made: if A and B both missed the cache and A stored first,
        // B's emplace changes nothing and yields A's filter, and B's own is dropped.
        filters.push_back(it->second);
    }
    return filters;
}

// Builds the listener with the handlers found for the class. It may throw if a filter cannot be
// created or a condition is used without an evaluator, and then no listener is returned.
Ref<MessageListener> MetadataReader::getMessageListener(const Class& listenerClass) {
    auto listener = ruv::make<MessageListener>(listenerClass, ReflectionUtils::getAnnotation<Listener>(listenerClass));
    auto all = ReflectionUtils::getMethods([](const MethodInfo& m) { return hasHandler(m); }, listenerClass);
    for (const MethodInfo* m : all) {
        // Where an annotated method is overridden by another annotated one, only the override goes
        // on, so a message does not reach the same listener twice through both.
        if (ReflectionUtils::containsOverridingMethod(all, *m)) continue;
        auto declaration = ReflectionUtils::getAnnotation<Handler>(*m);
        if (!declaration->enabled || !isValidMessageHandler(*m)) continue;
        // The declaration comes from the annotated method, but the method to run is its override
        // in the listener class, if there is one. If a base class annotates a method and the
        // subclass overrides it without the annotation, the base's settings apply and the
        // subclass's code runs.
        const MethodInfo* runs = ReflectionUtils::getOverridingMethod(*m, listenerClass);
        if (!runs) runs = m;
        auto filters = getFilter(*declaration);
        listener->addHandler(ruv::make<MessageHandler>(
            MessageHandler::Properties::Create(runs, *declaration, std::move(filters), listener.get())));
    }
    return listener;
}

// May be called repeatedly and from several threads: one call does the work while concurrent ones
// wait for it. If that call throws, a later one tries again.
void registerBusClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        reflect::define<Handler>(u"cz.pelnor.velmoria.bus.Handler").asAnnotation();
        reflect::define<Listener>(u"cz.pelnor.velmoria.bus.Listener").asAnnotation(true);
        reflect::define<Enveloped>(u"cz.pelnor.velmoria.bus.Enveloped").asAnnotation();
        reflect::define<Synchronized>(u"cz.pelnor.velmoria.bus.Synchronized").asAnnotation();
        reflect::define<Filter>(u"cz.pelnor.velmoria.bus.Filter").asAnnotation();
        // Defined before the two events below, which name it as their base.
        reflect::define<PublicationEvent>(u"cz.pelnor.velmoria.bus.PublicationEvent");
        reflect::define<DeadMessage>(u"cz.pelnor.velmoria.bus.DeadMessage").base<PublicationEvent>();
        reflect::define<FilteredMessage>(u"cz.pelnor.velmoria.bus.FilteredMessage").base<PublicationEvent>();
        reflect::define<MessageEnvelope>(u"cz.pelnor.velmoria.bus.MessageEnvelope");
        reflect::define<SubscriptionContext>(u"cz.pelnor.velmoria.bus.SubscriptionContext");
        reflect::define<ReflectiveHandlerInvocation>(u"cz.pelnor.velmoria.bus.ReflectiveHandlerInvocation")
            .ctor<Ref<SubscriptionContext>>();
        reflect::define<ElFilter>(u"cz.pelnor.velmoria.bus.ElFilter").ctor();
    });
}

}  // namespace velmoria::shell::bus
