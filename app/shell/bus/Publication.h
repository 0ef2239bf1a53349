#pragma once
// Shared types of the event bus: the runtime properties, publication records and
// their errors, the error-handler list, and the wrapper messages.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace ruv::utils::reflect {
struct MethodInfo;
}

namespace velmoria::shell::bus {

class Subscription;
class MessagePublication;
class BusRuntime;

using ruv::RuntimeError;
RUV_DECLARE_ERROR(MessageBusException, RuntimeError);
RUV_DECLARE_ERROR(MissingPropertyException, RuntimeError);
// A task handed to a handler executor that no longer accepts work.
RUV_DECLARE_ERROR(RejectedExecutionError, RuntimeError);

class RuntimeProvider {
public:
    virtual ~RuntimeProvider() = default;
    virtual BusRuntime& getRuntime() = 0;
};

class PubSubSupport : public RuntimeProvider {
public:
    virtual void subscribe(const ruv::Ref<ruv::Object>& listener) = 0;
    virtual bool unsubscribe(const ruv::Ref<ruv::Object>& listener) = 0;
    virtual void publish(const ruv::Ref<ruv::Object>& message) = 0;
};

// Named values a bus hands to its subscriptions. Filled while the bus is built, read
// only afterwards.
class BusRuntime {
public:
    explicit BusRuntime(PubSubSupport* provider) : provider_(provider) {}
    // MissingPropertyException "The property <key> is not available in this runtime".
    const std::shared_ptr<void>& get(const ruv::String& key) const;
    template <class T>
    std::shared_ptr<T> getAs(const ruv::String& key) const {
        return std::static_pointer_cast<T>(get(key));
    }
    PubSubSupport* getProvider() const noexcept { return provider_; }
    std::vector<ruv::String> getKeys() const;
    BusRuntime& add(const ruv::String& key, std::shared_ptr<void> value);
    bool contains(const ruv::String& key) const;

private:
    std::map<std::u16string, std::shared_ptr<void>> properties_;
    PubSubSupport* provider_;
};

// One failed delivery, as handed to the error handlers.
class PublicationError {
public:
    PublicationError() = default;
    PublicationError(std::exception_ptr cause, ruv::String message, const ruv::utils::reflect::MethodInfo* handler,
                     ruv::Ref<ruv::Object> listener, ruv::Ref<ruv::Object> publishedObject);
    PublicationError(std::exception_ptr cause, ruv::String message, const MessagePublication* publication);

    std::exception_ptr getCause() const { return cause_; }
    PublicationError& setCause(std::exception_ptr cause) { cause_ = std::move(cause); return *this; }
    const ruv::String& getMessage() const { return message_; }
    PublicationError& setMessage(ruv::String message) { message_ = std::move(message); return *this; }
    const ruv::utils::reflect::MethodInfo* getHandler() const { return handler_; }
    PublicationError& setHandler(const ruv::utils::reflect::MethodInfo* h) { handler_ = h; return *this; }
    const ruv::Ref<ruv::Object>& getListener() const { return listener_; }
    PublicationError& setListener(ruv::Ref<ruv::Object> l) { listener_ = std::move(l); return *this; }
    const ruv::Ref<ruv::Object>& getPublishedObject() const { return publishedObject_; }
    PublicationError& setPublishedObject(ruv::Ref<ruv::Object> o) { publishedObject_ = std::move(o); return *this; }
    ruv::String toString() const;

private:
    std::exception_ptr cause_;
    ruv::String message_;
    const ruv::utils::reflect::MethodInfo* handler_ = nullptr;
    ruv::Ref<ruv::Object> listener_;
    ruv::Ref<ruv::Object> publishedObject_;
};

class IPublicationErrorHandler : public ruv::Object {
public:
    virtual void handleError(const PublicationError& error) = 0;
};

// An error handler from a function.
ruv::Ref<IPublicationErrorHandler> errorHandlerOf(std::function<void(const PublicationError&)> fn);

// The bus's error handlers in registration order. Readers take a snapshot, so a
// registration on another thread never disturbs a report in progress.
class ErrorHandlerList {
public:
    using Snapshot = std::shared_ptr<const std::vector<ruv::Ref<IPublicationErrorHandler>>>;
    void add(const ruv::Ref<IPublicationErrorHandler>& handler);
    Snapshot snapshot() const { return handlers_.load(std::memory_order_acquire); }
    // Hands the error to every handler; a failing handler does not stop the others.
    void report(const PublicationError& error) const;

private:
    std::mutex lock_;
    std::atomic<Snapshot> handlers_{std::make_shared<const std::vector<ruv::Ref<IPublicationErrorHandler>>>()};
};

// Wraps a message that the bus publishes about another one.
class PublicationEvent : public ruv::Object {
public:
    explicit PublicationEvent(ruv::Ref<ruv::Object> message) : relatedMessage_(std::move(message)) {}
    const ruv::Ref<ruv::Object>& getMessage() const noexcept { return relatedMessage_; }

private:
    ruv::Ref<ruv::Object> relatedMessage_;
};

// A message that found no subscription.
class DeadMessage : public PublicationEvent {
public:
    using PublicationEvent::PublicationEvent;
};

// A message that reached no listener.
class FilteredMessage : public PublicationEvent {
public:
    using PublicationEvent::PublicationEvent;
};

// What an enveloped handler receives instead of the message.
class MessageEnvelope : public ruv::Object {
public:
    explicit MessageEnvelope(ruv::Ref<ruv::Object> message) : message_(std::move(message)) {}
    const ruv::Ref<ruv::Object>& getMessage() const noexcept { return message_; }

private:
    ruv::Ref<ruv::Object> message_;
};

// One delivery of one message.
class MessagePublication : public ruv::Object {
public:
    enum class State : uint8_t { Initial, Scheduled, Running, Finished, Error };

    class Factory {
    public:
        virtual ~Factory() = default;
        virtual ruv::Ref<MessagePublication> createPublication(BusRuntime& runtime,
                                                               std::vector<ruv::Ref<Subscription>> subscriptions,
                                                               ruv::Ref<ruv::Object> message);
    };

    MessagePublication(BusRuntime& runtime, std::vector<ruv::Ref<Subscription>> subscriptions,
                       ruv::Ref<ruv::Object> message);
    ~MessagePublication() override;

    void add(const ruv::Ref<Subscription>& subscription);
    void execute();
    bool isFinished() const noexcept { return state() == State::Finished; }
    bool isRunning() const noexcept { return state() == State::Running; }
    bool isScheduled() const noexcept { return state() == State::Scheduled; }
    void markDelivered() noexcept { delivered_.store(true, std::memory_order_release); }
    bool isDelivered() const noexcept { return delivered_.load(std::memory_order_acquire); }
    MessagePublication& markScheduled() noexcept;
    bool isDeadEvent() const;
    bool isFilteredEvent() const;
    const ruv::Ref<ruv::Object>& getMessage() const noexcept { return message_; }
    State state() const noexcept { return state_.load(std::memory_order_acquire); }

private:
    ruv::Ref<ruv::Object> message_;
    BusRuntime& runtime_;
    std::atomic<State> state_{State::Initial};
    std::vector<ruv::Ref<Subscription>> subscriptions_;
    std::atomic<bool> delivered_{false};
};

}  // namespace velmoria::shell::bus
