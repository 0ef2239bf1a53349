/*
 * Declares the two halves of message delivery: dispatchers decide what is passed on and to which
 * set, invocations decide how one listener is called. Both halves are decorators around a base
 * object, and a decorator takes its context from its delegate, so a whole chain shares one
 * SubscriptionContext. That context supplies the handler's metadata, the error handler list and
 * the runtime. A chain is built from the inside out, since a decorator needs its delegate at
 * construction.
 */
#pragma once
// A subscription's dispatch chain: the filter, envelope and base dispatchers, and the
// invocations that call a handler directly, under the listener's lock, or as a task
// on the handler executor.

#include "app/shell/bus/ConcurrentSet.h"
#include "app/shell/bus/Handler.h"
#include "app/shell/bus/Publication.h"

namespace velmoria::shell::bus {

// A forward declaration is enough, as the header only holds a shared_ptr to it.
class HandlerExecutor;

// What the parts of one subscription have in common. It is fixed at construction and has no
// setters.
class SubscriptionContext : public ruv::Object, public RuntimeProvider {
public:
    SubscriptionContext(BusRuntime& runtime, ruv::Ref<MessageHandler> handlerMetadata,
                        std::shared_ptr<ErrorHandlerList> errorHandlers)
        : runtime_(runtime), handlerMetadata_(std::move(handlerMetadata)), errorHandlers_(std::move(errorHandlers)) {}
    const MessageHandler& getHandlerMetadata() const noexcept { return *handlerMetadata_; }
    const std::shared_ptr<ErrorHandlerList>& getErrorHandlers() const noexcept { return errorHandlers_; }
    BusRuntime& getRuntime() override { return runtime_; }

private:
    // Not owned: the runtime must outlive the context and every chain built on it.
    BusRuntime& runtime_;
    ruv::Ref<MessageHandler> handlerMetadata_;
    // Shared rather than copied, so invocations that take this pointer report to the same list.
    std::shared_ptr<ErrorHandlerList> errorHandlers_;
};

class AbstractSubscriptionContextAware : public ruv::Object {
public:
    explicit AbstractSubscriptionContextAware(ruv::Ref<SubscriptionContext> context) : context_(std::move(context)) {}
    // The reference is valid only while this object, or another owner, holds the context.
    SubscriptionContext& getContext() const noexcept { return *context_; }

private:
    ruv::Ref<SubscriptionContext> context_;
};

class IHandlerInvocation : public AbstractSubscriptionContextAware {
public:
    using AbstractSubscriptionContextAware::AbstractSubscriptionContextAware;
    // Takes the listener first and the message second. May return before the handler has run, as
    // the asynchronous variant does.
    virtual void invoke(const ruv::Ref<ruv::Object>& listener, const ruv::Ref<ruv::Object>& message) = 0;
};

class IMessageDispatcher : public AbstractSubscriptionContextAware {
public:
    using AbstractSubscriptionContextAware::AbstractSubscriptionContextAware;
    virtual void dispatch(MessagePublication& publication, const ruv::Ref<ruv::Object>& message,
                          AbstractConcurrentSet& listeners) = 0;
    // The invocation at the end of the chain; decorators forward the question to their delegate.
    virtual IHandlerInvocation& getInvocation() = 0;
};

// Marks the publication delivered and calls the invocation for every listener.
class MessageDispatcher : public IMessageDispatcher {
public:
    MessageDispatcher(ruv::Ref<SubscriptionContext> context, ruv::Ref<IHandlerInvocation> invocation)
        : IMessageDispatcher(std::move(context)), invocation_(std::move(invocation)) {}
    void dispatch(MessagePublication& publication, const ruv::Ref<ruv::Object>& message,
                  AbstractConcurrentSet& listeners) override;
    IHandlerInvocation& getInvocation() override { return *invocation_; }

private:
    ruv::Ref<IHandlerInvocation> invocation_;
};

// Base of the dispatchers that act before another one. It leaves dispatch abstract, so a subclass
// decides whether and with what message the delegate is called.
class DelegatingMessageDispatcher : public IMessageDispatcher {
public:
    // Bases are initialized before members, so the context is read from delegate before delegate
    // is moved into delegate_.
    explicit DelegatingMessageDispatcher(ruv::Ref<IMessageDispatcher> delegate)
        : IMessageDispatcher(ruv::Ref<SubscriptionContext>(&delegate->getContext())), delegate_(std::move(delegate)) {}
    IMessageDispatcher& getDelegate() const noexcept { return *delegate_; }
    IHandlerInvocation& getInvocation() override { return delegate_->getInvocation(); }

private:
    ruv::Ref<IMessageDispatcher> delegate_;
};

// Hands a MessageEnvelope holding the message on.
class EnvelopedMessageDispatcher : public DelegatingMessageDispatcher {
public:
    using DelegatingMessageDispatcher::DelegatingMessageDispatcher;
    // Makes a new envelope per call. From here down the chain the message is the envelope, so that
    // is also what an error report from the invocation carries.
    void dispatch(MessagePublication& publication, const ruv::Ref<ruv::Object>& message,
                  AbstractConcurrentSet& listeners) override;
};

// Hands the message on only when every filter of the handler accepts it.
class FilteredMessageDispatcher : public DelegatingMessageDispatcher {
public:
    explicit FilteredMessageDispatcher(ruv::Ref<IMessageDispatcher> delegate);
    bool passesFilter(const ruv::Ref<ruv::Object>& message);
    // A refused message ends here without a trace in the publication: the delegate that would mark
    // it delivered is not reached.
    void dispatch(MessagePublication& publication, const ruv::Ref<ruv::Object>& message,
                  AbstractConcurrentSet& listeners) override;

private:
    // Filled once at construction, in the order the filters are asked.
    std::vector<ruv::Ref<IMessageFilter>> filter_;
};

// Adds error reporting to an invocation. It keeps its own share of the error handler list, so
// reporting needs no trip through the context.
class HandlerInvocation : public IHandlerInvocation {
public:
    explicit HandlerInvocation(ruv::Ref<SubscriptionContext> context);
    void handlePublicationError(const PublicationError& error) const { errorHandlers_->report(error); }

private:
    std::shared_ptr<ErrorHandlerList> errorHandlers_;
};

// Calls the handler method on the listener through the registry.
class ReflectiveHandlerInvocation : public HandlerInvocation {
public:
    explicit ReflectiveHandlerInvocation(ruv::Ref<SubscriptionContext> context)
        : HandlerInvocation(std::move(context)) {}
    void invoke(const ruv::Ref<ruv::Object>& listener, const ruv::Ref<ruv::Object>& message) override;

protected:
    // Message comes before listener here, the reverse of invoke. Both are object references, so
    // the compiler will not notice them swapped.
    void invokeHandler(const ruv::Ref<ruv::Object>& message, const ruv::Ref<ruv::Object>& listener,
                       const MethodInfo& handler);
};

// The lock belonging to an object; held through a scope.
class ObjectLock {
public:
    // Blocks until no other thread holds the lock for this address. The caller must keep the
    // object alive for the scope, since the address is the only key.
    explicit ObjectLock(const ruv::Object* o);
    ~ObjectLock();
    ObjectLock(const ObjectLock&) = delete;
    ObjectLock& operator=(const ObjectLock&) = delete;

private:
    const ruv::Object* object_;

public:
    // Public because the lock table in the source file names the type; its definition stays there.
    struct Slot;

private:
    // Owned jointly by the ObjectLock instances counted in it; the last to leave deletes it.
    Slot* slot_;
};

// Lets one thread at a time into a given listener, while different listeners still run in
// parallel. The lock is held for the whole delegate call, so wrapping an asynchronous delegate
// would cover only the handing over of the task.
class SynchronizedHandlerInvocation : public IHandlerInvocation {
public:
    explicit SynchronizedHandlerInvocation(ruv::Ref<IHandlerInvocation> delegate)
        : IHandlerInvocation(ruv::Ref<SubscriptionContext>(&delegate->getContext())), delegate_(std::move(delegate)) {}
    void invoke(const ruv::Ref<ruv::Object>& listener, const ruv::Ref<ruv::Object>& message) override;

private:
    ruv::Ref<IHandlerInvocation> delegate_;
};

// Returns once the task is accepted; the delegate runs later on an executor thread. A synchronized
// delegate therefore takes its lock on that thread, not on the publisher's.
class AsynchronousHandlerInvocation : public IHandlerInvocation {
public:
    // MissingPropertyException when the runtime has no "handler.async.executor".
    explicit AsynchronousHandlerInvocation(ruv::Ref<IHandlerInvocation> delegate);
    void invoke(const ruv::Ref<ruv::Object>& listener, const ruv::Ref<ruv::Object>& message) override;

private:
    ruv::Ref<IHandlerInvocation> delegate_;
    // Shared with the runtime that supplied it, so the pool is not destroyed while this invocation
    // exists.
    std::shared_ptr<HandlerExecutor> executor_;
};

// The condition filter. No expression evaluator is built in: conditions cannot be
// evaluated, so every message is rejected.
class ElFilter : public IMessageFilter {
public:
    bool accepts(const ruv::Ref<ruv::Object>& message, const MessageHandler& metadata) override;
    // Asked as well when a handler's properties are built: while it is false, a handler with a
    // condition is refused there.
    static bool isELAvailable();
};

}  // namespace velmoria::shell::bus
