/*
 * Carries one message from a publication to the listeners of a subscription. A dispatcher may drop
 * the message or wrap it in an envelope before the base dispatcher walks the listener set and
 * calls the invocation for each element. That invocation calls the handler by reflection, possibly
 * under a per-object lock or as an executor task. Handler failures become publication errors, so
 * one failing listener does not end the walk.
 */
#include "app/shell/bus/Dispatch.h"

#include "app/shell/bus/Executor.h"
#include "app/shell/bus/ListenerRelease.h"

#include "engine/utils/reflect/Any.h"

#include <mutex>
#include <unordered_map>

namespace velmoria::shell::bus {

using ruv::Object;
using ruv::Ref;
using ruv::String;
namespace reflect = ruv::utils::reflect;

void MessageDispatcher::dispatch(MessagePublication& publication, const Ref<Object>& message,
                                 AbstractConcurrentSet& listeners) {
    // Set before the walk, so a set that turns out to be empty still leaves the publication
    // marked.
    publication.markDelivered();
    for (auto it = listeners.iterator(); it.hasNext();) {
        // This reference keeps a weakly held listener alive for the whole call, even if its owner
        // lets go meanwhile.
        Ref<Object> listener = it.next();
        invocation_->invoke(listener, message);
        // A weakly held one may have lost its owner during the call.
        if (listeners.weak()) releaseListener(std::move(listener));
    }
}

void EnvelopedMessageDispatcher::dispatch(MessagePublication& publication, const Ref<Object>& message,
                                          AbstractConcurrentSet& listeners) {
    getDelegate().dispatch(publication, ruv::make<MessageEnvelope>(message), listeners);
}

// The base is initialized first, which is why getContext() can already be used to fill filter_.
FilteredMessageDispatcher::FilteredMessageDispatcher(Ref<IMessageDispatcher> delegate)
    : DelegatingMessageDispatcher(std::move(delegate)), filter_(getContext().getHandlerMetadata().getFilter()) {}

// Stops at the first filter that refuses; with no filters the message passes.
bool FilteredMessageDispatcher::passesFilter(const Ref<Object>& message) {
    const MessageHandler& metadata = getContext().getHandlerMetadata();
    for (const auto& f : filter_) {
        if (!f->accepts(message, metadata)) return false;
    }
    return true;
}

void FilteredMessageDispatcher::dispatch(MessagePublication& publication, const Ref<Object>& message,
                                         AbstractConcurrentSet& listeners) {
    if (passesFilter(message)) getDelegate().dispatch(publication, message, listeners);
}

// The context is copied into the base rather than moved, because the next initializer still reads
// it.
HandlerInvocation::HandlerInvocation(Ref<SubscriptionContext> context)
    : IHandlerInvocation(context), errorHandlers_(context->getErrorHandlers()) {}

void ReflectiveHandlerInvocation::invoke(const Ref<Object>& listener, const Ref<Object>& message) {
    invokeHandler(message, listener, *getContext().getHandlerMetadata().getHandler());
}

// Catches whatever the call throws and turns it into one error report. The report is made after
// the try block, so an exception from an error handler is not caught here and reaches the caller.
void ReflectiveHandlerInvocation::invokeHandler(const Ref<Object>& message, const Ref<Object>& listener,
                                                const MethodInfo& handler) {
    String text;
    std::exception_ptr cause;
    try {
        const reflect::Any args[1] = {reflect::Any(message)};
        handler.invoke(reflect::Any(listener), args);
        return;
    } catch (const reflect::InvocationTargetError& e) {
        text = u"Error during invocation of message handler. Message handler threw exception";
        // Report the handler's own error, not the reflective wrapper around it.
        cause = e.getCause() ? e.getCause() : std::current_exception();
    } catch (const reflect::IllegalAccessError&) {
        text = u"Error during invocation of message handler. The class or method is not accessible";
        cause = std::current_exception();
    } catch (const ruv::ArgumentError&) {
        String was = message ? message->getClass().toString() : String(u"null");
        String expected = handler.parameterTypes.empty() ? String(u"nothing") : handler.parameterTypes[0]->toString();
        text = u"Error during invocation of message handler. Wrong arguments passed to method. Was: " + was +
               u"Expected: " + expected;
        cause = std::current_exception();
    } catch (...) {
        text = u"Error during invocation of message handler. The handler code threw an exception";
        cause = std::current_exception();
    }
    handlePublicationError(PublicationError(cause, text, &handler, listener, message));
}

// One mutex per locked address, shared by its holder and its waiters. It is recursive, so a
// handler that leads back to the same listener on the same thread does not block itself.
struct ObjectLock::Slot {
    std::recursive_mutex mutex;
    // Holders plus waiters, guarded by the table's lock. With A holding and B waiting it is 2; A
    // leaving makes it 1 and the slot survives for B, whose exit makes it 0 and frees it.
    int32_t users = 0;
};

namespace {
struct LockTable {
    std::mutex lock;
    std::unordered_map<const Object*, ObjectLock::Slot*> slots;
};
LockTable& lockTable() {
    static LockTable* t = new LockTable();  // leaked: threads may lock during exit
    return *t;
}
}  // namespace

ObjectLock::ObjectLock(const Object* o) : object_(o) {
    LockTable& t = lockTable();
    {
        std::lock_guard g(t.lock);
        Slot*& s = t.slots[o];
        if (!s) s = new Slot();
        ++s->users;
        slot_ = s;
    }
    // Taken after the table's lock is released. Waiting here with the table locked would stop the
    // holder's destructor from ever finishing, and would block locks on unrelated objects.
    slot_->mutex.lock();
}

ObjectLock::~ObjectLock() {
    slot_->mutex.unlock();
    LockTable& t = lockTable();
    std::lock_guard g(t.lock);
    if (--slot_->users == 0) {
        t.slots.erase(object_);
        delete slot_;
    }
}

void SynchronizedHandlerInvocation::invoke(const Ref<Object>& listener, const Ref<Object>& message) {
    ObjectLock hold(listener.get());
    delegate_->invoke(listener, message);
}

AsynchronousHandlerInvocation::AsynchronousHandlerInvocation(Ref<IHandlerInvocation> delegate)
    : IHandlerInvocation(Ref<SubscriptionContext>(&delegate->getContext())),
      delegate_(std::move(delegate)),
      executor_(getContext().getRuntime().getAs<HandlerExecutor>(u"handler.async.executor")) {}

// The task captures its own references to delegate, listener and message, so none of them depends
// on this invocation or the caller staying around. The lambda is mutable so that the listener can
// be moved out after the call. Once the executor is shut down, execute throws to the caller.
void AsynchronousHandlerInvocation::invoke(const Ref<Object>& listener, const Ref<Object>& message) {
    executor_->execute([delegate = delegate_, listener = Ref<Object>(listener), message]() mutable {
        delegate->invoke(listener, message);
        releaseListener(std::move(listener));
    });
}

bool ElFilter::accepts(const Ref<Object>&, const MessageHandler&) {
    // Without an evaluator a condition cannot be evaluated, and that counts as false.
    return isELAvailable();
}

bool ElFilter::isELAvailable() { return false; }

}  // namespace velmoria::shell::bus
